// The open job's admission and the edges of its order: sizes, links, FIFOs,
// suffixes, elementary frames around their tags, and files that change
// while they are read.
#include "support/media_fixtures.h"
#include "support/tag_builders.h"
#include "entry/review_entries.h"
#include "worker/read_metadata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace sonmill::testing {
namespace {

class OpenEdges : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }
  FileResult open(const QString& name) { return readMetadata(path(name), cancel); }
  // The leading ID3v2 tag ffmpeg writes into an MP3.
  QByteArray leadingTag() {
    if (!QFile::exists(path("tagged.mp3"))) {
      EXPECT_TRUE(makeEncodedTone(path("tagged.mp3")));
    }
    const QByteArray bytes = fileBytes(path("tagged.mp3"));
    const int64_t size = kolo_id3_tag_size(reinterpret_cast<const uint8_t*>(bytes.constData()), 10);
    return bytes.left(size);
  }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

TEST_F(OpenEdges, AdmissionBySizeKindAndSuffix) {
  const QString ok;
  const QString big = "Choose an audio file smaller than 4 GiB.";
  const QString kind = "Choose a regular audio file, not a shortcut or symbolic link.";
  const QString suffix = "Choose a supported audio file.";
  for (const auto& [name, length] : {std::pair{"four.flac", 4294967296LL}, std::pair{"over.flac", 4294967297LL},
                                     std::pair{"empty.flac", 0LL}, std::pair{"one.MP3", 1LL},
                                     std::pair{"plus.mp+", 1LL}, std::pair{"double.tar.gz", 1LL},
                                     std::pair{"x.FLAC.txt", 1LL}}) {
    QFile(path(name)).open(QIODevice::WriteOnly);
    ASSERT_EQ(::truncate(QFile::encodeName(path(name)).constData(), length), 0);
  }
  ASSERT_TRUE(QDir(folder.path()).mkdir("folder.flac"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.flac")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(path("one.MP3"), path("link.mp3")));
  const struct {
    const char* name;
    QString refusal;
  } cases[] = {{"four.flac", ok},          {"over.flac", big},     {"empty.flac", big},
               {"one.MP3", ok},            {"plus.mp+", ok},       {"double.tar.gz", suffix},
               {"x.FLAC.txt", suffix},     {"folder.flac", kind},  {"fifo.flac", kind},
               {"link.mp3", kind},         {"missing.mp3", kind}};
  for (const auto& c : cases) EXPECT_EQ(admitSource(path(c.name)), c.refusal) << c.name;
  // The open job refuses a FIFO at once instead of waiting for a writer.
  EXPECT_EQ(open("fifo.flac").message, kind);
}

TEST_F(OpenEdges, AnUpperCaseMp3SuffixIsLabelledMp3) {
  ASSERT_TRUE(makeEncodedTone(path("a.mp3")));
  ASSERT_TRUE(QFile::rename(path("a.mp3"), path("LOUD.MP3")));
  const FileResult result = open("LOUD.MP3");
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.snapshot.formatLabel, "MP3");
}

TEST_F(OpenEdges, AShortMp3ReviewsItsWholeContentAsTheFinalBytes) {
  const QByteArray tiny = QByteArray("TAG") + QByteArray(60, 'x');
  ASSERT_TRUE(writeBytes(path("tiny.mp3"), tiny));
  const FileResult result = open("tiny.mp3");
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.snapshot.secondaryTagBytes, tiny);
  EXPECT_EQ(result.snapshot.audioOffset, 0);
}

TEST_F(OpenEdges, ElementaryFramesAroundTheirTags) {
  ASSERT_TRUE(makeEncodedTone(path("bare.mp2")));
  const QByteArray frames = fileBytes(path("bare.mp2"));
  const QByteArray tag = leadingTag();
  const QString garbage = "Bytes after elementary frames are preserved exactly; no trailer is changed without "
                          "frame-boundary admission.";
  const struct {
    const char* name;
    QByteArray bytes;
    qint64 audioOffset;
    bool trailer;
    bool garbageWarning;
  } cases[] = {
      {"plain.mp2", frames, 0, false, false},
      {"tagged.mp2", tag + frames, tag.size(), false, false},
      {"trailer.mp2", tag + frames + id3v1("Old"), tag.size(), true, false},
      {"garbage.mp2", frames + QByteArray(40, '\x01'), 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeBytes(path(c.name), c.bytes));
    const FileResult result = open(c.name);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.snapshot.audioOffset, c.audioOffset);
    EXPECT_EQ(result.snapshot.secondaryTagBytes.size(), c.trailer ? 128 : 0);
    EXPECT_EQ(result.snapshot.originalMetadata.value("id3v1").toMap().value("present").toBool(), c.trailer);
    EXPECT_EQ(result.snapshot.originalMetadata.value("warnings").toList().contains(garbage), c.garbageWarning);
  }
  // The audio facts leave both tags out.
  EXPECT_EQ(open("trailer.mp2").snapshot.auxiliaryBytes, open("plain.mp2").snapshot.auxiliaryBytes);
  ASSERT_TRUE(writeBytes(path("junk.mp2"), QByteArray(400, '\x01')));
  EXPECT_EQ(open("junk.mp2").message, "No matching elementary audio frame after the leading tag.");
}

TEST_F(OpenEdges, ContentsMustMatchTheExtension) {
  ASSERT_TRUE(makeEncodedTone(path("a.opus")));
  ASSERT_TRUE(QFile::copy(path("a.opus"), path("b.oga")));
  ASSERT_TRUE(makeEncodedTone(path("a.m4a")));
  ASSERT_TRUE(QFile::copy(path("a.m4a"), path("c.flac")));
  const FileResult opus = open("b.oga");
  ASSERT_TRUE(opus.ok) << opus.message.toStdString();
  EXPECT_EQ(opus.snapshot.formatLabel, "Opus");
  EXPECT_EQ(open("c.flac").message, "The file contents do not match its audio extension.");
}

TEST_F(OpenEdges, AFileAppendedToWhileItIsHashedIsRefused) {
  ASSERT_TRUE(makeEncodedTone(path("grow.mp3")));
  QFile file(path("grow.mp3"));
  ASSERT_TRUE(file.open(QIODevice::Append));
  ASSERT_TRUE(file.write(QByteArray(64 * 1048576, '\0')));
  file.flush();
  std::atomic_bool stop{false};
  std::thread appender([&] {
    const QByteArray block(4096, '\0');
    while (!stop) {
      file.write(block);
      file.flush();
    }
  });
  const FileResult result = open("grow.mp3");
  stop = true;
  appender.join();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "The file changed while opening. Open it again.");
}

}  // namespace
}  // namespace sonmill::testing
