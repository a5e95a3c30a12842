// The chapter-list repair plan over a small report of a list that conflicts
// with the demuxed timeline: its sizes, and the first refusal of each fault.
#include "inspection/mp4_fixtures.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/plan_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace sonmill::testing {
namespace {

QVariantMap timelineEntry(double start, double end, const QString& title) {
  return {{"startTime", start}, {"endTime", end}, {"title", title}};
}

QVariantMap conflicting(const QVariantList& entries = {timelineEntry(0, 1, "Intro"), timelineEntry(1, 2, "Verse")}) {
  QVariantMap report = with(twoChapterReport(), "chapterTimeline/status", "failed");
  report = with(report, "chapterTimeline/detail",
                "MP4 chapter list and demuxed timeline disagree at chapter 1: list 'Onx' vs demuxer 'Intro'.");
  return with(report, "chapterTimeline/entries", entries);
}

QVariantMap malformed() {
  QVariantMap report = with(conflicting(), "chapterTimeline/detail", "MP4 chapter list is malformed: Truncated entry 2");
  report = with(report, "containerLayout/status", "failed");
  report = with(report, "containerLayout/chapterModels/0/status", "corrupt");
  report = with(report, "containerLayout/chapterModels/0/chapters", QVariantList());
  report = with(report, "containerLayout/chapterModels/0/count", 1);
  return with(report, "containerLayout/chapterModels/0/detail", "MP4 chpl title exceeds its atom at entry 2");
}

TEST(ChapterListRepairPlan, RebuildsTheListFromTheTimeline) {
  const QVariantMap plan = planMp4ChapterListRepair(conflicting());
  ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  const QVariantMap request = plan.value("request").toMap();
  // 13 + (9 + 5) + (9 + 5) = 41 bytes replace the 37-byte list.
  EXPECT_EQ(request.value("expectedOutputSize").toLongLong(), 100000 + 9968 - 37 + 41);
  EXPECT_EQ(plan.value("detail"), "Replace one conflicting chapter-list atom; preserve the chapter track and all media "
                                  "bytes at their original offsets. A new copy adds 9972 bytes of movie metadata and "
                                  "keeps the original unchanged.");
  EXPECT_EQ(request.value("targetEntries"), plan.value("rebuilt"));
  EXPECT_EQ(request.value("chplOffset").toLongLong(), 95008);
  EXPECT_EQ(request.value("udtaOffset").toLongLong(), 95000);
  EXPECT_EQ(request.value("chplVersion").toInt(), 0);
  EXPECT_FALSE(request.value("reviewed").toBool());
  EXPECT_EQ(request.size(), 13);
  EXPECT_EQ(plan.value("removed").toList().size(), 2);
  EXPECT_FALSE(plan.value("removedCorrupt").toBool());
  EXPECT_EQ(plan.value("removedDetail"), "");
  const QVariantMap versionOne =
      planMp4ChapterListRepair(with(conflicting(), "containerLayout/chapterModels/0/version", 1));
  EXPECT_EQ(versionOne.value("request").toMap().value("expectedOutputSize").toLongLong(), 100000 + 9968 - 37 + 45);
}

TEST(ChapterListRepairPlan, MalformedListIsDeletedWhole) {
  const QVariantMap plan = planMp4ChapterListRepair(malformed());
  ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  EXPECT_TRUE(plan.value("removedCorrupt").toBool());
  EXPECT_TRUE(plan.value("removed").toList().isEmpty());
  EXPECT_EQ(plan.value("removedDetail"), "Delete the entire malformed chpl atom at byte 95008 (37 bytes). 1 complete "
                                         "entries were readable; the remaining bytes cannot be trusted. MP4 chpl "
                                         "title exceeds its atom at entry 2");
  EXPECT_TRUE(plan.value("detail").toString().startsWith("Replace one malformed chapter-list atom;"));
}

struct Refusal {
  const char* name;
  std::function<QVariantMap()> report;
  const char* error;
};

const char* const kGate = "Repair requires a complete checked MP4 with a specific chapter-list/timeline conflict and "
                          "passing container/audio checks.";
const char* const kModels = "Repair requires one ordinary chapter list and one matching chapter-track reference.";
const char* const kBounds = "A proposed title or start time exceeds the MP4 list bounds.";

QVariantList entriesOf(int count) {
  QVariantList entries;
  for (int i = 0; i < count; ++i) entries.append(timelineEntry(i, i + 1, "C"));
  return entries;
}

QVariantMap withNodes(int count) {
  QVariantList nodes = twoChapterReport().value("containerLayout").toMap().value("nodes").toList();
  while (nodes.size() < count) nodes.append(planNode(nodes.size(), 6, "free", 90200, 8));
  return with(conflicting(), "containerLayout/nodes", nodes);
}

QVariantMap withStream(const QVariantMap& stream) {
  QVariantList streams = conflicting().value("streams").toList();
  streams.append(stream);
  return with(conflicting(), "streams", streams);
}

QVariantMap withModel(const QVariantMap& model) {
  QVariantList models = conflicting().value("containerLayout").toMap().value("chapterModels").toList();
  models.append(model);
  return with(conflicting(), "containerLayout/chapterModels", models);
}

// A rebuilt list of the old list's size.
QVariantMap movieOf(qint64 size) {
  QVariantMap report = with(conflicting({timelineEntry(0, 1, "Uno"), timelineEntry(1, 2, "Dos")}),
                            "containerLayout/nodes/2/size", size);
  return with(report, "size", 90032 + size);
}

const Refusal kRefusals[] = {
    {"SamplesNotVerified", [] { return with(conflicting(), "chapterSamples/status", "failed"); },
     "Repair needs independently verified referenced chapter text samples."},
    {"TimelinePassed", [] { return with(conflicting(), "chapterTimeline/status", "passed"); }, kGate},
    {"UnboundedTopology", [] { return with(conflicting(), "containerLayout/topologyStatus", "failed"); }, kGate},
    {"DecodeFailed", [] { return with(conflicting(), "audioDecode/status", "failed"); }, kGate},
    {"EntryCountsDiffer",
     [] { return with(conflicting(), "chapterTimeline/detail",
                      "MP4 chapter list and demuxed chapter timeline have different entry counts."); },
     "Repair requires a complete demuxed timeline that specifically conflicts with a chapter list or exposes a "
     "malformed list."},
    {"NoEntries", [] { return conflicting({}); }, "Repair exceeds the chapter or atom review bound."},
    {"Entries256", [] { return conflicting(entriesOf(256)); }, "Repair exceeds the chapter or atom review bound."},
    {"Nodes901", [] { return withNodes(901); }, "Repair exceeds the chapter or atom review bound."},
    {"CoverArtStream", [] { return withStream({{"type", "video"}, {"chapterTrack", false}}); },
     "An unrelated stream is present; this MP4 repair is unavailable."},
    {"SecondChapterTrack", [] { return withStream({{"type", "data"}, {"chapterTrack", true}, {"trackId", 2}}); },
     "Repair requires one audio stream and one referenced chapter text track."},
    {"SecondList", [] { return withModel({{"kind", "nero-chpl"}, {"status", "parsed"}}); }, kModels},
    {"SecondReference", [] { return withModel({{"kind", "quicktime-track-reference"}, {"count", 1}}); }, kModels},
    {"ParsedListInFailedLayout", [] { return with(conflicting(), "containerLayout/status", "failed"); }, kModels},
    {"CorruptListInPassedLayout", [] { return with(malformed(), "containerLayout/status", "passed"); }, kModels},
    {"ListVersionTwo", [] { return with(conflicting(), "containerLayout/chapterModels/0/version", 2); }, kModels},
    {"UuidAtFileLevel", [] { return with(conflicting(), "containerLayout/nodes/0/type", "uuid"); },
     "This MP4 has a top-level atom outside the bounded repair contract."},
    {"ExtendedMdat", [] { return with(conflicting(), "containerLayout/nodes/1/sizeEncoding", "extended"); },
     "This MP4 has a top-level atom outside the bounded repair contract."},
    {"NoChapterListAtom", [] { return with(conflicting(), "containerLayout/nodes/12/type", "free"); },
     "Repair requires one movie atom, one media atom and one chapter-list atom."},
    {"ListInsideTrack", [] { return with(conflicting(), "containerLayout/nodes/12/parent", 3); },
     "The chapter list is not directly inside movie user data."},
    {"Title256Bytes", [] { return conflicting({timelineEntry(0, 1, QString(256, 'a'))}); }, kBounds},
    {"TitleWithZero", [] { return conflicting({timelineEntry(0, 1, QString("a") + QChar(0))}); }, kBounds},
    {"StartTooLate", [] { return conflicting({timelineEntry(900000000001.0, 900000000002.0, "a")}); }, kBounds},
    {"NegativeStart", [] { return conflicting({timelineEntry(-1, 1, "a")}); }, kBounds},
    {"InfiniteStart", [] { return conflicting({timelineEntry(std::numeric_limits<double>::infinity(), 1, "a")}); }, kBounds},
    {"MovieOver16MiB", [] { return movieOf(16777217); }, "The movie atom or rebuilt copy exceeds the bounded repair size."},
};

class ChapterListRepairRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(ChapterListRepairRefusals, AnswerTheFirstFailedStep) {
  const Refusal& c = GetParam();
  EXPECT_EQ(planMp4ChapterListRepair(c.report()), (QVariantMap{{"ok", false}, {"error", c.error}}));
}

INSTANTIATE_TEST_SUITE_P(Plans, ChapterListRepairRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterListRepairBounds, AcceptTheEdgeValues) {
  EXPECT_TRUE(planMp4ChapterListRepair(conflicting(entriesOf(255))).value("ok").toBool());
  EXPECT_TRUE(planMp4ChapterListRepair(withNodes(900)).value("ok").toBool());
  EXPECT_TRUE(planMp4ChapterListRepair(conflicting({timelineEntry(0, 1, QString(255, 'a'))})).value("ok").toBool());
  EXPECT_TRUE(planMp4ChapterListRepair(conflicting({timelineEntry(900000000000.0, 900000000001.0, "")})).value("ok").toBool());
  // The 16 MiB movie stays within the bound when the list does not grow.
  EXPECT_TRUE(planMp4ChapterListRepair(movieOf(16777216)).value("ok").toBool());
}

}  // namespace
}  // namespace sonmill::testing
