// The open engine on every format ffmpeg can make: the label it reports,
// the audio facts it proves and the technical properties it gathers.
#include "support/media_fixtures.h"
#include "worker/read_metadata.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

struct FormatCase {
  const char* name;
  QStringList encoder;
  const char* label;
  const char* factsStart;  // how the audio facts begin, by route
  bool titled = true;      // ffmpeg writes no tag into bare frames
  bool streamFacts = true; // the APE-trailer route hashes bytes alone
};

TEST(OpenFormats, EveryFormatOpensWithItsLabelAndAudioFacts) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const FormatCase cases[] = {
      {"a.mp3", {}, "MP3", ""},
      {"a.mp2", {}, "MP2", "RAWID3=", false},
      {"a.ac3", {}, "AC3", "RAWID3=", false},
      {"a.eac3", {"-c:a", "eac3"}, "EAC3", "RAWID3=", false},
      {"a.flac", {}, "Flac", ""},
      {"a.m4a", {}, "Mp4", ""},
      {"a.wav", {}, "Wav", ""},
      {"a.aiff", {}, "Aiff", ""},
      {"a.ogg", {}, "Vorbis", ""},
      {"a.opus", {}, "Opus", ""},
      {"a.spx", {"-c:a", "libspeex", "-ar", "16000"}, "Speex", ""},
      {"a.wv", {}, "WavPack", "", true, false},
      {"a.wma", {}, "Asf", ""},
      {"a.tta", {}, "TTA", "RAWID3=", false},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(c.name);
    ASSERT_TRUE(makeEncodedTone(path, c.encoder));
    const FileResult result = readMetadata(path, std::make_shared<JobCancelFlag>(false));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.snapshot.formatLabel, c.label);
    EXPECT_EQ(result.snapshot.fields.value("title").toString(), c.titled ? "Song" : "");
    if (QString(c.label) == "MP3") {
      EXPECT_TRUE(result.snapshot.auxiliaryBytes.isEmpty());
    } else {
      EXPECT_TRUE(result.snapshot.auxiliaryBytes.startsWith(c.factsStart));
      EXPECT_EQ(result.snapshot.auxiliaryBytes.contains("\"codec_name\""), c.streamFacts);
    }
    EXPECT_FALSE(result.snapshot.technical.value("codec").toString().isEmpty());
  }
}

}  // namespace
}  // namespace sonmill::testing
