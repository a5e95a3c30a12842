// The structure check on files that ffmpeg writes, with the real tools and
// with stand-ins that fail, change the file or hang.
#include "inspection/mp4_fixtures.h"
#include "structure/structure_check.h"
#include "structure/structure_fixtures.h"
#include "worker/sha256.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <thread>

namespace sonmill::testing {
namespace {

class StructureCheck : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }
  QString chaptered() {
    const QString file = path("song.m4a");
    EXPECT_TRUE(makeChapteredM4a(file, {{0, "One"}, {1000, "Two"}}));
    return file;
  }
  FileResult check(const QString& file) { return checkFileStructure(file, cancel); }
  static QVariantMap entry(const FileResult& result, const char* key) {
    return result.structureReport.value(key).toMap();
  }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

TEST_F(StructureCheck, ChapteredM4aPassesEveryStep) {
  const QString file = chaptered();
  const FileResult result = check(file);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  const QVariantMap& report = result.structureReport;
  // The reader protects files with a data stream, so the overall status
  // stays short of "checks-passed" while every MP4 step passes.
  EXPECT_EQ(entry(result, "metadata").value("detail"), "Choose audio-only files; video and additional streams are protected.");
  EXPECT_EQ(report.value("status"), "attention");
  EXPECT_EQ(report.value("path"), QFileInfo(file).canonicalFilePath());
  EXPECT_EQ(report.value("sourceSha256"), QString::fromLatin1(Sha256::hash(fileBytes(file)).toHex()));
  EXPECT_EQ(report.value("size").toLongLong(), QFileInfo(file).size());
  EXPECT_EQ(entry(result, "containerLayout").value("status"), "passed");
  EXPECT_EQ(entry(result, "chapterSamples").value("status"), "passed");
  EXPECT_EQ(entry(result, "chapterTimeline").value("detail"),
            "2 ordered chapters agree across the text samples, demuxer and recognized chapter lists.");
  EXPECT_EQ(entry(result, "container").value("audioStreams").toInt(), 1);
  EXPECT_FALSE(entry(result, "container").value("additionalStreams").toBool());
  EXPECT_EQ(entry(result, "audioDecode").value("status"), "passed");
  const QVariantList streams = report.value("streams").toList();
  ASSERT_EQ(streams.size(), 2);
  EXPECT_TRUE(streams[1].toMap().value("chapterTrack").toBool());
  EXPECT_TRUE(report.value("scope").toString().endsWith("This is not repair authorization."));
}

// The demuxer reads the chapters from the text track, so a changed list title
// shows as a conflict between the list and the timeline.
TEST_F(StructureCheck, PatchedListTitleConflictsWithTheTimeline) {
  const QString file = chaptered();
  QByteArray bytes = fileBytes(file);
  const qsizetype chpl = atomOffset(bytes, "chpl");
  ASSERT_GE(chpl, 0);
  const qsizetype title = bytes.indexOf("One", chpl);
  ASSERT_GT(title, chpl);
  bytes[title + 2] = 'x';
  ASSERT_TRUE(writeBytes(file, bytes));
  const FileResult result = check(file);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  const QVariantMap timeline = entry(result, "chapterTimeline");
  EXPECT_EQ(timeline.value("detail"), "MP4 chapter list and demuxed timeline disagree at chapter 1: list 'Onx' vs demuxer 'One'.");
  EXPECT_EQ(timeline.value("conflictIndex").toLongLong(), 0);
  EXPECT_EQ(result.structureReport.value("status"), "attention");
}

TEST_F(StructureCheck, OtherFormatsHaveNoMp4Entries) {
  ASSERT_TRUE(makeEncodedTone(path("a.flac")));
  const FileResult result = check(path("a.flac"));
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_FALSE(result.structureReport.contains("chapterSamples"));
  EXPECT_FALSE(result.structureReport.contains("chapterTimeline"));
  EXPECT_EQ(entry(result, "containerLayout").value("detail"), "No byte-level atom map for this format.");
  EXPECT_EQ(result.structureReport.value("status"), "checks-passed");
}

TEST_F(StructureCheck, RefusedM4aIsStillCheckedAsMp4) {
  ASSERT_TRUE(writeBytes(path("bad.m4a"), QByteArray(64, 'z')));
  const FileResult result = check(path("bad.m4a"));
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(entry(result, "metadata").value("status"), "unverified");
  EXPECT_TRUE(result.structureReport.contains("chapterSamples"));
  EXPECT_TRUE(result.structureReport.contains("chapterTimeline"));
  EXPECT_EQ(result.structureReport.value("status"), "attention");
}

TEST_F(StructureCheck, AdmitsOnlyNonemptyRegularFilesUpTo4GiB) {
  ASSERT_TRUE(writeBytes(path("empty.m4a"), {}));
  ASSERT_TRUE(makeEncodedTone(path("a.flac")));
  ASSERT_TRUE(QFile::link(path("a.flac"), path("link.flac")));
  QFile huge(path("huge.flac"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(kStructureCheckLimit + 1));
  huge.close();
  for (const char* name : {"empty.m4a", "", "link.flac", "huge.flac", "missing.flac"}) {
    const FileResult result = check(path(name));
    EXPECT_FALSE(result.ok) << name;
    EXPECT_EQ(result.message, "Choose a nonempty regular readable file up to 4 GiB; symbolic links are not checked.");
  }
}

TEST_F(StructureCheck, WithoutFfprobeTheCheckSucceedsUnverified) {
  ASSERT_TRUE(makeEncodedTone(path("a.flac")));
  ToolPath tools;
  tools.real("ffmpeg");
  const FileResult result = check(path("a.flac"));
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(entry(result, "container"),
            (QVariantMap{{"status", "unverified"}, {"detail", "Required inspection tool is unavailable."}}));
  EXPECT_TRUE(result.structureReport.value("streams").toList().isEmpty());
  EXPECT_EQ(entry(result, "audioDecode").value("detail"), "Audio decode was not admitted by stream inspection.");
  EXPECT_EQ(result.structureReport.value("status"), "attention");
}

TEST_F(StructureCheck, FailedDecodeKeepsFfmpegsErrorText) {
  const QString file = chaptered();
  ToolPath tools;
  tools.real("ffprobe");
  tools.decodeScript("echo 'Error while decoding stream #0:0' >&2; exit 1");
  const FileResult result = check(file);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(entry(result, "audioDecode"),
            (QVariantMap{{"status", "failed"}, {"detail", "Error while decoding stream #0:0\n"}}));
  EXPECT_EQ(result.structureReport.value("status"), "attention");
}

TEST_F(StructureCheck, FileAppendedDuringTheCheckIsDiscarded) {
  const QString file = chaptered();
  ToolPath tools;
  tools.real("ffprobe");
  tools.decodeScript("printf x >> '" + file.toUtf8() + "'");
  const FileResult result = check(file);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "The file changed during the check. Results were discarded.");
  EXPECT_TRUE(result.structureReport.isEmpty());
}

TEST_F(StructureCheck, CancelDuringTheDecodeFailsTheCheck) {
  const QString file = chaptered();
  ToolPath tools;
  tools.real("ffprobe");
  tools.decodeScript("exec /bin/sleep 600");
  std::thread canceller([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    cancel->store(true);
  });
  const FileResult result = check(file);
  canceller.join();
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.message, kCancelledMessage) << QJsonDocument::fromVariant(result.structureReport).toJson().toStdString();
}

struct ProbeOutputCase {
  const char* name;
  QByteArray output;  // of the stream probe
  const char* container;
  const char* timeline;
};

const char* const kInvalid = "Inspection returned an invalid stream description.";
const char* const kNoTimeline = "No bounded demuxer chapter timeline was available.";

QByteArray probeOutput(int streams, int chapters, const QByteArray& start) {
  QByteArray text = "{\"streams\":[";
  for (int i = 0; i < streams; ++i) text += QByteArray(i ? "," : "") + "{\"index\":0,\"codec_type\":\"audio\"}";
  text += "],\"chapters\":[";
  for (int i = 0; i < chapters; ++i)
    text += QByteArray(i ? "," : "") + "{\"start_time\":\"" + start + "\",\"end_time\":\"" + QByteArray::number(i + 1) + "\"}";
  return text + "]}";
}

class ProbeOutputs : public StructureCheck, public ::testing::WithParamInterface<ProbeOutputCase> {};

TEST_P(ProbeOutputs, AreRefusedOrBoundedWithoutFailingTheCheck) {
  const ProbeOutputCase& c = GetParam();
  const QString file = chaptered();
  ASSERT_TRUE(writeBytes(path("probe.json"), c.output));
  ToolPath tools;
  tools.real("ffmpeg");
  tools.script("ffprobe", "case \"$*\" in *-show_chapters*) exec /bin/cat '" + path("probe.json").toUtf8() +
                              "';; esac\nexec /usr/bin/ffprobe \"$@\"");
  const FileResult result = check(file);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(entry(result, "container").value("detail").toString(), c.container);
  EXPECT_EQ(entry(result, "chapterTimeline").value("detail").toString(), c.timeline);
  EXPECT_EQ(result.structureReport.value("status"), "attention");
}

// With times refused the entries stay empty, so the verified text samples
// disagree with the timeline on their count.
const ProbeOutputCase kProbeOutputs[] = {
    {"NotJson", "streams", kInvalid, kNoTimeline},
    {"Streams129", probeOutput(129, 0, "0"), kInvalid, kNoTimeline},
    {"OverOneMiB", QByteArray(1048577, ' '), "Inspection exceeded its time or diagnostic bounds.", kNoTimeline},
    {"Chapters513", probeOutput(1, 513, "0"), "",
     "Demuxer chapter list is missing or exceeds the 512-entry inspection bound."},
    {"NotANumberStart", probeOutput(1, 1, "nan"), "",
     "Referenced chapter text samples and demuxed timeline have different entry counts."},
};

INSTANTIATE_TEST_SUITE_P(Stubs, ProbeOutputs, ::testing::ValuesIn(kProbeOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructureCheck, RepairSourceHashNeedsAStableNonemptyFile) {
  const QString file = chaptered();
  QString message;
  EXPECT_EQ(hashRepairSource(file, cancel, message), Sha256::hash(fileBytes(file)));
  ASSERT_TRUE(writeBytes(path("empty.m4a"), {}));
  EXPECT_TRUE(hashRepairSource(path("empty.m4a"), cancel, message).isEmpty());
  EXPECT_EQ(message, "Cannot read the source within the 4 GiB repair limit.");
  cancel->store(true);
  EXPECT_TRUE(hashRepairSource(file, cancel, message).isEmpty());
  EXPECT_EQ(message, kCancelledMessage);
  EXPECT_TRUE(fingerprintCheckedFile(file, cancel, message).isEmpty());
  EXPECT_EQ(message, kCancelledMessage);
}

}  // namespace
}  // namespace sonmill::testing
