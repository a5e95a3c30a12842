// Technical properties through stand-in ffprobe programs alone on PATH:
// what each probe answer becomes, and how every misbehaviour is bounded.
#include "inspection/technical_properties.h"
#include "inspection/tool_runner.h"
#include "support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QVariantMap& map, std::ostream* out) {
  *out << QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE

namespace sonmill::testing {
namespace {

const char* const kWarning = "warning";

class TechnicalProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("bin"));
    ASSERT_TRUE(writeBytes(media(), "bytes"));
    savedPath = qgetenv("PATH");
    qputenv("PATH", folder.filePath("bin").toLocal8Bit());
  }
  void TearDown() override { qputenv("PATH", savedPath); }

  void tool(const QString& folderName, const QByteArray& body) {
    QDir(folder.path()).mkpath(folderName);
    const QString file = folder.filePath(folderName + "/ffprobe");
    ASSERT_TRUE(writeBytes(file, "#!/bin/sh\n" + body + "\n"));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void probe(const QByteArray& json) { tool("bin", "/bin/cat <<'END'\n" + json + "\nEND"); }
  QString media() const { return folder.filePath("song.bin"); }
  QVariantMap inspect(const ToolBounds& bounds = ToolBounds{}) { return inspectTechnicalProperties(media(), cancel, bounds); }

  QTemporaryDir folder;
  QByteArray savedPath;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

struct MapCase {
  const char* name;
  QByteArray json;
  QVariantMap expected;
};

TEST_F(TechnicalProperties, ProbeAnswersBecomeDisplayValues) {
  const MapCase cases[] = {
      {"numbers as strings, no profile for PCM",
       R"({"streams":[{"codec_name":"pcm_s16le","sample_rate":"44100","channels":2,"channel_layout":"stereo",
           "bits_per_sample":16,"bit_rate":"1411200","duration":"1.000000"}],"format":{"duration":"1.0"}})",
       {{"codec", "pcm_s16le"}, {"profile", ""}, {"channelLayout", "stereo"}, {"sampleRate", qint64(44100)},
        {"channels", qint64(2)}, {"bitDepth", 16}, {"durationMs", qint64(1000)}, {"bitrate", qint64(1411200)},
        {"bitrateSource", "Audio stream"}, {"compression", "Uncompressed"}}},
      {"DSD rate and depth",
       R"({"streams":[{"codec_name":"dsd_lsbf","sample_rate":"352800","channels":2,"bits_per_sample":8}],"format":{}})",
       {{"codec", "dsd_lsbf"}, {"profile", ""}, {"channelLayout", ""}, {"sampleRate", qint64(352800)},
        {"channels", qint64(2)}, {"bitDepth", 1}, {"dsdSampleRate", qint64(2822400)}, {"compression", "Uncompressed"}}},
      {"container duration rounds half away from zero, container bit rate",
       R"({"streams":[{"codec_name":"mp3","profile":"","bit_rate":"0","duration":"0"}],
           "format":{"duration":"12.3456","bit_rate":"320000"}})",
       {{"codec", "mp3"}, {"profile", ""}, {"channelLayout", ""}, {"durationMs", qint64(12346)},
        {"bitrate", qint64(320000)}, {"bitrateSource", "Container average"}, {"compression", "Lossy"}}},
      {"half a millisecond rounds up",
       R"({"streams":[{"codec_name":"flac","duration":"0.0025"}],"format":{}})",
       {{"codec", "flac"}, {"profile", ""}, {"channelLayout", ""}, {"durationMs", qint64(3)}, {"compression", "Lossless"}}},
      {"no duration beyond the bound, unconvertible numbers, codec case",
       R"({"streams":[{"codec_name":"FLAC","sample_rate":"fast","raw":1,"duration":"100000000"}],"format":{"bit_rate":"x"}})",
       {{"codec", "FLAC"}, {"profile", ""}, {"channelLayout", ""}, {"compression", "Unknown"}}},
      {"profile kept, raw bit depth larger",
       R"({"streams":[{"codec_name":"aac","profile":"LC","bits_per_sample":0,"bits_per_raw_sample":"24"}]})",
       {{"codec", "aac"}, {"profile", "LC"}, {"channelLayout", ""}, {"bitDepth", 24}, {"compression", "Lossy"}}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    probe(c.json);
    const QVariantMap map = inspect();
    EXPECT_EQ(map, c.expected);
    EXPECT_EQ(map.value("durationMs").typeId(), c.expected.value("durationMs").typeId());
  }
}

struct BoundCase {
  const char* name;
  QByteArray script;
  const char* warning;
};

TEST_F(TechnicalProperties, EveryMisbehaviourEndsInOneWarning) {
  const char* const bounded = "Audio inspection cancelled or exceeded its bounds.";
  const char* const unavailable = "Technical properties unavailable: expected one decodable audio stream.";
  const BoundCase cases[] = {
      {"70 KiB of output", "/usr/bin/head -c 71680 /dev/zero", bounded},
      {"9 KiB of errors", "/usr/bin/head -c 9216 /dev/zero >&2", bounded},
      {"sleeps past the time bound", "exec /bin/sleep 5", bounded},
      {"exit 1", "echo '{\"streams\":[{\"codec_name\":\"mp3\"}]}'; exit 1", unavailable},
      {"crashes", "echo '{\"streams\":[{\"codec_name\":\"mp3\"}]}'; kill -SEGV $$", unavailable},
      {"two audio streams", "echo '{\"streams\":[{\"codec_name\":\"mp3\"},{\"codec_name\":\"mp3\"}]}'", unavailable},
      {"no stream", "echo '{\"streams\":[]}'", unavailable},
      {"not JSON", "echo 'streams'", unavailable},
  };
  ToolBounds bounds;
  bounds.timeLimitMs = 300;
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    tool("bin", c.script);
    EXPECT_EQ(inspect(bounds), (QVariantMap{{kWarning, c.warning}}));
  }
}

TEST_F(TechnicalProperties, LookupSkipsRelativeAndEmptyPathEntries) {
  tool("here", "echo '{\"streams\":[{\"codec_name\":\"mp3\"}]}'");
  ASSERT_TRUE(QDir::setCurrent(folder.filePath("here")));
  qputenv("PATH", ":.:here:" + folder.filePath("bin").toLocal8Bit());
  EXPECT_EQ(findInspectionTool("ffprobe"), QString());
  EXPECT_EQ(inspect(), (QVariantMap{{kWarning, "FFprobe is needed to inspect technical audio properties."}}));

  qputenv("PATH", ".:" + folder.filePath("here").toLocal8Bit());
  EXPECT_EQ(findInspectionTool("ffprobe"), folder.filePath("here/ffprobe"));
}

TEST_F(TechnicalProperties, CancelledBeforeTheProbeStartsNothing) {
  const QString marker = folder.filePath("started");
  tool("bin", "/usr/bin/touch '" + marker.toLocal8Bit() + "'");
  cancel->store(true);
  EXPECT_TRUE(inspect().isEmpty());
  EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(TechnicalProperties, ProbesTheAbsolutePathWithTheFixedArguments) {
  const QString record = folder.filePath("arguments");
  tool("bin", "printf '%s\\n' \"$@\" > '" + record.toLocal8Bit() + "'; echo '{\"streams\":[{\"codec_name\":\"mp3\"}]}'");
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  EXPECT_EQ(inspectTechnicalProperties("song.bin", cancel).value("codec"), "mp3");
  EXPECT_EQ(fileBytes(record).trimmed().replace('\n', ' ').toStdString(),
            "-v error -protocol_whitelist file -select_streams a -show_entries "
            "stream=codec_name,profile,sample_rate,channels,channel_layout,bits_per_sample,bits_per_raw_sample,bit_rate,"
            "duration:format=duration,bit_rate -of json " +
                media().toStdString());
}

TEST(TechnicalPropertiesReal, DescribesAnEncodedTone) {
  QTemporaryDir folder;
  const QString path = folder.filePath("tone.flac");
  ASSERT_TRUE(makeEncodedTone(path, {"-ar", "48000"}));
  const QVariantMap map = inspectTechnicalProperties(path, std::make_shared<JobCancelFlag>(false));
  EXPECT_EQ(map.value("codec"), "flac");
  EXPECT_EQ(map.value("sampleRate"), qint64(48000));
  EXPECT_EQ(map.value("durationMs"), qint64(300));
  EXPECT_EQ(map.value("compression"), "Lossless");
}

}  // namespace
}  // namespace sonmill::testing
