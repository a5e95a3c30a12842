// Audio facts and the open job against stand-in ffmpeg and ffprobe programs
// placed alone on PATH: every misbehaviour ends in one sentence. Each case is
// its own test, so each runs in its own process with its own PATH.
#include "support/media_fixtures.h"
#include "support/tag_builders.h"
#include "tak/tak_metadata.h"
#include "worker/audio_preservation.h"
#include "worker/read_metadata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace sonmill::testing {
namespace {

const QByteArray kHex(64, 'a');
const char* const kAudio = R"({"codec_type":"audio","codec_name":"flac","sample_rate":"44100","channels":1})";

QByteArray probeScript(const QByteArray& streams) {
  return "echo '{\"streams\":[" + streams + "]}'";
}

class StubTools : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("bin"));
    savedPath = qgetenv("PATH");
    qputenv("PATH", folder.filePath("bin").toLocal8Bit());
  }
  void TearDown() override { qputenv("PATH", savedPath); }

  void tool(const QString& name, const QByteArray& body) {
    const QString file = folder.filePath("bin/" + name);
    ASSERT_TRUE(writeBytes(file, "#!/bin/sh\n" + body + "\n"));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString path(const QString& name) const { return folder.filePath(name); }
  QByteArray facts(const QString& file, const QString& label) {
    error.clear();
    return verifyAudioPreservation(path(file), cancel, label, error);
  }

  QTemporaryDir folder;
  QByteArray savedPath;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
  QString error;
};

struct ToolCase {
  const char* name;
  const char* label;
  QByteArray ffprobe;  // empty: no ffprobe on PATH
  QByteArray ffmpeg;   // empty: no ffmpeg on PATH
  const char* error;   // empty: the facts are the stub's digest and stream facts
};

class StubToolCases : public StubTools, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(StubToolCases, EndInOneSentence) {
  const ToolCase& c = GetParam();
  if (!c.ffprobe.isEmpty()) tool("ffprobe", c.ffprobe);
  if (!c.ffmpeg.isEmpty()) tool("ffmpeg", c.ffmpeg);
  ASSERT_TRUE(writeBytes(path("a.flac"), QByteArray(256, 'f')));
  const QByteArray value = facts("a.flac", c.label);
  EXPECT_EQ(error.toStdString(), c.error);
  if (QByteArray(c.error).isEmpty()) {
    EXPECT_TRUE(value.startsWith(kHex + "{\"channels\":1,\"codec_name\":")) << value.toStdString();
  } else {
    EXPECT_TRUE(value.isEmpty());
  }
}

const QByteArray kGoodProbe = probeScript(kAudio);
const QByteArray kGoodHash = "echo SHA256=" + kHex;

INSTANTIATE_TEST_SUITE_P(
    , StubToolCases,
    ::testing::Values(
        ToolCase{"good", "Flac", kGoodProbe, kGoodHash, ""},
        ToolCase{"coverPicture", "Flac",
                 probeScript(QByteArray(kAudio) + R"(,{"codec_type":"video","disposition":{"attached_pic":1}})"),
                 kGoodHash, ""},
        ToolCase{"coverPictureAsText", "Flac",
                 probeScript(QByteArray(kAudio) + R"(,{"codec_type":"video","disposition":{"attached_pic":"1"}})"),
                 kGoodHash, "Choose audio-only files; video and additional streams are protected."},
        ToolCase{"videoStream", "Flac", probeScript(QByteArray(kAudio) + R"(,{"codec_type":"video"})"), kGoodHash,
                 "Choose audio-only files; video and additional streams are protected."},
        ToolCase{"attachmentInFlac", "Flac", probeScript(QByteArray(kAudio) + R"(,{"codec_type":"attachment"})"),
                 kGoodHash, "Choose audio-only files; video and additional streams are protected."},
        ToolCase{"twoAudioStreams", "Flac", probeScript(QByteArray(kAudio) + "," + kAudio), kGoodHash,
                 "Choose a file with one supported audio stream."},
        ToolCase{"probeFails", "Flac", kGoodProbe + "\nexit 1", kGoodHash,
                 "Choose a file with one supported audio stream."},
        ToolCase{"probeFloods", "Flac", "/usr/bin/head -c 5000000 /dev/zero", kGoodHash,
                 "Audio property verification cancelled or exceeded its bounds."},
        ToolCase{"hashFails", "Flac", kGoodProbe, "echo boom >&2\nexit 1", "Could not verify the encoded audio: boom\n"},
        ToolCase{"hashCrashes", "Flac", kGoodProbe, "echo crash >&2\nkill -SEGV $$",
                 "Could not verify the encoded audio: crash\n"},
        ToolCase{"hashShort", "Flac", kGoodProbe, "echo SHA256=" + QByteArray(63, 'a'),
                 "Could not verify the encoded audio: "},
        ToolCase{"hashFloods", "Flac", kGoodProbe, "/usr/bin/head -c 5000000 /dev/zero",
                 "Audio verification exceeded its bounds."},
        ToolCase{"noFfprobe", "Flac", {}, kGoodHash, "FFprobe is required to verify audio properties."},
        ToolCase{"noTools", "Flac", {}, {}, "FFmpeg is required to verify audio preservation for this format."},
        ToolCase{"noFfmpeg", "Flac", kGoodProbe, {}, "FFmpeg is required to verify audio preservation for this format."}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

TEST_F(StubTools, ARelativePathEntryIsNeverSearched) {
  tool("ffmpeg", kGoodHash);
  tool("ffprobe", kGoodProbe);
  qputenv("PATH", "bin::.");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  ASSERT_TRUE(writeBytes(path("a.flac"), QByteArray(256, 'f')));
  EXPECT_TRUE(facts("a.flac", "Flac").isEmpty());
  QDir::setCurrent(before);
  EXPECT_EQ(error, "FFmpeg is required to verify audio preservation for this format.");
}

TEST_F(StubTools, CancellingAHashRunStopsIt) {
  tool("ffprobe", kGoodProbe);
  tool("ffmpeg", "exec /bin/sleep 30");
  ASSERT_TRUE(writeBytes(path("a.flac"), QByteArray(256, 'f')));
  std::thread canceller([flag = cancel] {
    QThread::msleep(300);
    flag->store(true);
  });
  const QByteArray value = facts("a.flac", "Flac");
  canceller.join();
  EXPECT_TRUE(value.isEmpty());
  EXPECT_EQ(error, "Cancelled.");
}

TEST_F(StubTools, CancellingTheOpenJobDuringItsToolRunsEndsItAsCancelled) {
  tool("ffprobe", probeScript(R"({"codec_type":"audio","codec_name":"pcm_s16le"})"));
  tool("ffmpeg", "exec /bin/sleep 30");
  ASSERT_TRUE(makeEncodedTone(path("a.wav")));
  std::thread canceller([flag = cancel] {
    QThread::msleep(300);
    flag->store(true);
  });
  const FileResult result = readMetadata(path("a.wav"), cancel);
  canceller.join();
  EXPECT_EQ(result.message, "Cancelled.");
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.snapshot.path.isEmpty());
}

TEST_F(StubTools, TheApeTrailerRouteNeedsNoTools) {
  ASSERT_TRUE(writeBytes(path("a.ape"), "MAC " + QByteArray(200, 'a') + apeTag({{"Title", "x"}})));
  EXPECT_FALSE(facts("a.ape", "Ape").isEmpty()) << error.toStdString();
}

// A TAK stream: magic, a stream-information block with its CRC, the end
// block, then `audio` and an optional APEv2 tag.
QByteArray takFile(const QByteArray& audio, const QByteArray& tag) {
  QByteArray info(13, '\x11');
  const uint32_t crc =
      kolo::tak::crc24(std::span(reinterpret_cast<const uint8_t*>(info.constData()), static_cast<size_t>(info.size())));
  info += le32(crc).left(3);
  return "tBaK" + QByteArray(1, '\x01') + le32(info.size()).left(3) + info + QByteArray(4, '\0') + audio + tag;
}

TEST_F(StubTools, TakHashesItsNativeBytesAroundTheApeTag) {
  tool("ffprobe", probeScript(R"({"codec_type":"audio","codec_name":"tak"},{"codec_type":"attachment"})"));
  tool("ffmpeg", kGoodHash);
  ASSERT_TRUE(writeBytes(path("a.tak"), takFile(QByteArray(300, 't'), apeTag({{"Title", "One"}}))));
  ASSERT_TRUE(writeBytes(path("b.tak"), takFile(QByteArray(300, 't'), apeTag({{"Title", "Two, longer"}}))));
  ASSERT_TRUE(writeBytes(path("c.tak"), takFile(QByteArray(300, 'u'), apeTag({{"Title", "One"}}))));
  const QByteArray first = facts("a.tak", "Tak");
  ASSERT_TRUE(first.startsWith("TAK=")) << error.toStdString();
  EXPECT_TRUE(first.contains("|PCM=SHA256=" + kHex + "{\"codec_name\":\"tak\"}"));
  EXPECT_EQ(facts("b.tak", "Tak"), first);
  EXPECT_NE(facts("c.tak", "Tak"), first);
}

TEST_F(StubTools, ApeAndTakOpen) {
  tool("ffprobe", probeScript(R"({"codec_type":"audio","codec_name":"tak","sample_rate":"44100","channels":2})"));
  tool("ffmpeg", kGoodHash);
  ASSERT_TRUE(writeBytes(path("a.tak"), takFile(QByteArray(300, 't'), apeTag({{"Title", "Tak song"}}))));
  ASSERT_TRUE(writeBytes(path("a.ape"), "MAC " + QByteArray(300, 'a') + apeTag({{"Title", "Ape song"}})));
  const struct {
    const char* name;
    const char* label;
    const char* title;
  } cases[] = {{"a.tak", "Tak", "Tak song"}, {"a.ape", "Ape", "Ape song"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileResult result = readMetadata(path(c.name), cancel);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.snapshot.formatLabel, c.label);
    EXPECT_EQ(result.snapshot.fields.value("title").toString(), c.title);
    EXPECT_FALSE(result.snapshot.auxiliaryBytes.isEmpty());
    EXPECT_EQ(result.snapshot.technical.value("sampleRate").toLongLong(), 44100);
  }
}

}  // namespace
}  // namespace sonmill::testing
