// Title edits, chapter edits and text-track recovery planned from a small
// report: the plan's sizes and keys, and the first refusal of each fault.
#include "inspection/mp4_fixtures.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/plan_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

namespace sonmill::testing {
namespace {

QVariantMap chapterEntry(const QString& title, double start) { return {{"title", title}, {"startTime", start}}; }

QVariantMap recoveryReport() {
  QVariantMap report = with(twoChapterReport(), "chapterSamples/status", "failed");
  return with(report, "chapterSamples/samples/1/status", "failed");
}

const QVariantList kThree{chapterEntry("One", 0), chapterEntry("Two", 1), chapterEntry("Three", 1.5)};

TEST(ChapterCopyPlans, TitleEditKeepsTimesAndSizesTheNewSamples) {
  const QVariantMap plan = planMp4ChapterTitleEdit(twoChapterReport(), {"Uno", "Dos!"});
  ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  const QVariantMap request = plan.value("request").toMap();
  EXPECT_EQ(request.value("mode"), "title-edit");
  EXPECT_EQ(request.value("sampleSizes").toList(), (QVariantList{17, 18}));
  EXPECT_EQ(request.value("newMdatSize").toLongLong(), 8 + 17 + 18);
  // The rebuilt list is one byte longer, and so is the movie atom.
  EXPECT_EQ(request.value("expectedOutputSize").toLongLong(), 100000 + 43 + 9969);
  EXPECT_EQ(request.value("targetEntries").toList()[1].toMap(), chapterEntry("Dos!", 1));
  EXPECT_EQ(request.value("chplOffset").toLongLong(), 95008);
  EXPECT_EQ(request.value("udtaSize").toLongLong(), 100);
  EXPECT_FALSE(request.contains("sttsOffset"));
  EXPECT_FALSE(request.value("reviewed").toBool());
  EXPECT_EQ(plan.value("detail"), "Retitle 2 chapters in both the chapter list and referenced text samples. Original "
                                  "chapter times and media bytes stay unchanged; the verified new copy adds 10012 bytes.");
}

TEST(ChapterCopyPlans, ChapterEditThatAddsAChapterRebuildsTheSampleMap) {
  const QVariantMap plan = planMp4ChapterEditEntries(twoChapterReport(), kThree);
  ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  const QVariantMap request = plan.value("request").toMap();
  EXPECT_TRUE(request.value("rebuildSampleMap").toBool());
  EXPECT_EQ(request.value("chunks").toList(),
            (QVariantList{QVariantMap{{"index", 0}, {"offset", 100008}, {"firstSample", 0}, {"count", 3}}}));
  EXPECT_EQ(request.value("sampleDurations").toList(), (QVariantList{1000, 500, 500}));
  EXPECT_EQ(request.value("durationTicks").toULongLong(), 2000u);
  QStringList ancestors;
  for (const QVariant& node : request.value("timingAncestors").toList()) ancestors.append(node.toMap().value("type").toString());
  EXPECT_EQ(ancestors, QStringList({"stbl", "minf", "mdia", "trak"}));
  // chpl +14, stts +8 (two runs), tables 4 × (3 + 0) + 68 − 20 − 28 − 28 = +4.
  EXPECT_EQ(request.value("newMdatSize").toLongLong(), 8 + 17 + 17 + 19);
  EXPECT_EQ(request.value("expectedOutputSize").toLongLong(), 100000 + 61 + 9968 + 14 + 8 + 4);
}

TEST(ChapterCopyPlans, RecoveryRebuildsFromTheListAndHasNoEditKeys) {
  const QVariantMap plan = planMp4ChapterTrackRepair(recoveryReport());
  ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  const QVariantMap request = plan.value("request").toMap();
  for (const char* key : {"mode", "chplOffset", "sttsOffset", "timingAncestors", "sampleDurations"})
    EXPECT_FALSE(request.contains(key)) << key;
  EXPECT_EQ(plan.value("removed").toList().size(), 2);
  EXPECT_EQ(plan.value("rebuilt").toList(), (QVariantList{chapterEntry("One", 0), chapterEntry("Two", 1)}));
  EXPECT_EQ(request.value("expectedOutputSize").toLongLong(), 100000 + 42 + 9968);
  EXPECT_TRUE(plan.value("detail").toString().startsWith("Retire 2 original text-sample references"));
}

TEST(ChapterCopyPlans, PlanningAgainFromTheTargetEntriesGivesTheSamePlan) {
  const QVariantMap plan = planMp4ChapterEditEntries(twoChapterReport(), {chapterEntry("One", 0), chapterEntry("Two", 1.2344)});
  ASSERT_TRUE(plan.value("ok").toBool());
  const QVariantList target = plan.value("request").toMap().value("targetEntries").toList();
  EXPECT_EQ(target[1].toMap().value("startTime").toDouble(), 1.234);  // a whole tick
  EXPECT_EQ(planMp4ChapterEditEntries(twoChapterReport(), target), plan);
}

struct Refusal {
  const char* name;
  QString mode;
  QVariantList entries;
  std::function<QVariantMap()> report;
  const char* error;
};

const char* const kEditGate =
    "Chapter editing needs a complete MP4 check with matching chapter representations, valid sample tables and "
    "passing container/audio checks.";
const char* const kStarts = "Chapter starts must begin at 0, increase strictly and remain before the existing track end.";
const char* const kLimits = "Movie/media atoms or output size exceed bounded recovery limits.";
const char* const kTopLevel = "A top-level atom is outside the bounded recovery contract.";
const QVariantList kTitles{QVariantMap{{"title", "Uno"}}, QVariantMap{{"title", "Two"}}};

QVariantMap withCover() {
  QVariantList streams = twoChapterReport().value("streams").toList();
  streams.append(QVariantMap{{"type", "video"}, {"chapterTrack", false}});
  return with(twoChapterReport(), "streams", streams);
}

QVariantMap fixedSizes() { return with(with(twoChapterReport(), "chapterSamples/sampleTable/fixedSampleSize", 17),
                                       "chapterSamples/sampleTable/stszSize", 20); }

const Refusal kRefusals[] = {
    {"EditWithoutContainerLayout", "title-edit", kTitles, [] { return without(twoChapterReport(), "containerLayout"); }, kEditGate},
    {"EditOfDamagedSamples", "title-edit", kTitles, recoveryReport, kEditGate},
    {"RecoveryOfGoodSamples", "", {}, twoChapterReport,
     "Text-track recovery needs a complete MP4 check with damaged sample text, valid sample tables, bounded atoms "
     "and passing container/audio checks."},
    {"ShortDigest", "title-edit", kTitles, [] { return with(twoChapterReport(), "sourceSha256", "abc"); }, kEditGate},
    {"FailedDecode", "title-edit", kTitles, [] { return with(twoChapterReport(), "audioDecode/status", "failed"); }, kEditGate},
    {"UnverifiedSample", "", {}, [] { return with(recoveryReport(), "chapterSamples/samples/0/status", "unverified"); },
     "An unsupported chapter sample is present; its payload cannot be safely rebuilt by this path."},
    {"CoverPicture", "title-edit", kTitles, withCover, "An unrelated stream is present; text-track recovery is unavailable."},
    {"OtherTrackId", "title-edit", kTitles, [] { return with(twoChapterReport(), "streams/1/trackId", 3); },
     "Recovery requires one audio stream and one matching referenced chapter text track."},
    {"ReferenceToAnotherTrack", "title-edit", kTitles,
     [] { return with(twoChapterReport(), "containerLayout/chapterModels/1/trackIds", QVariantList{7}); },
     "Recovery requires one complete ordinary chapter list and one matching track reference."},
    {"ListCountDiffers", "title-edit", kTitles,
     [] { return with(twoChapterReport(), "containerLayout/chapterModels/0/chapters",
                      QVariantList{QVariantMap{{"start100ns", 0}, {"title", "One"}}}); },
     "Chapter-list and text-track sample counts disagree."},
    {"OneTitleTooFew", "title-edit", {QVariantMap{{"title", "Uno"}}}, twoChapterReport, "Provide one title for every checked chapter."},
    {"NoChapters", "chapter-edit", {}, twoChapterReport, "Keep between 1 and 255 chapters in the reviewed copy."},
    {"TooManyChapters", "chapter-edit", QVariantList(256, chapterEntry("x", 0)), twoChapterReport,
     "Keep between 1 and 255 chapters in the reviewed copy."},
    {"NoTrackLength", "chapter-edit", kThree,
     [] { return with(twoChapterReport(), "chapterSamples/sampleTable/durationTicks", 0); },
     "The checked chapter duration cannot be edited safely."},
    {"ListAndSamplesDisagree", "title-edit", kTitles,
     [] { return with(twoChapterReport(), "chapterSamples/samples/1/startTime", 1.006); },
     "The checked chapter list and referenced samples disagree; chapter editing is unavailable."},
    {"EmptyTitle", "title-edit", {QVariantMap{{"title", "Uno"}}, QVariantMap{{"title", ""}}}, twoChapterReport,
     "Chapter-list entry 2 cannot safely replace its sample timing or text."},
    {"TitleOf256Bytes", "title-edit", {QVariantMap{{"title", QString(256, 'a')}}, QVariantMap{{"title", "Two"}}},
     twoChapterReport, "Chapter-list entry 1 cannot safely replace its sample timing or text."},
    {"TitleWithZero", "title-edit", {QVariantMap{{"title", QString("U") + QChar(0)}}, QVariantMap{{"title", "Two"}}},
     twoChapterReport, "Chapter-list entry 1 cannot safely replace its sample timing or text."},
    {"UnpairedSurrogate", "title-edit", {QVariantMap{{"title", QString(QChar(0xD800))}}, QVariantMap{{"title", "Two"}}},
     twoChapterReport, "Chapter-list entry 1 cannot safely replace its sample timing or text."},
    {"NotANumberStart", "chapter-edit", {chapterEntry("One", std::numeric_limits<double>::quiet_NaN())}, twoChapterReport,
     "Chapter-list entry 1 cannot safely replace its sample timing or text."},
    {"FirstStartRoundsAboveZero", "chapter-edit", {chapterEntry("One", 0.0006), chapterEntry("Two", 1)}, twoChapterReport, kStarts},
    {"EqualTicks", "chapter-edit", {chapterEntry("One", 0), chapterEntry("Two", 1.0001), chapterEntry("x", 1.0004)},
     twoChapterReport, kStarts},
    {"StartAtTrackEnd", "chapter-edit", {chapterEntry("One", 0), chapterEntry("Two", 1.9996)}, twoChapterReport, kStarts},
    {"TitlesUnchanged", "title-edit", {QVariantMap{{"title", "One"}}, QVariantMap{{"title", "Two"}}}, twoChapterReport,
     "Change at least one chapter title or start time before previewing a copy."},
    {"StartsWithinATick", "chapter-edit", {chapterEntry("One", 0), chapterEntry("Two", 1.0004)}, twoChapterReport,
     "Change at least one chapter title or start time before previewing a copy."},
    {"FixedSizeBecomesUnequal", "title-edit", {QVariantMap{{"title", "Uno"}}, QVariantMap{{"title", "Dos!"}}}, fixedSizes,
     "Fixed-size chapter samples would become unequal; this sample table needs a different repair path."},
    {"ChunkGap", "title-edit", kTitles, [] { return with(twoChapterReport(), "chapterSamples/sampleTable/chunks/0/firstSample", 1); },
     "Chapter chunk grouping is incomplete."},
    {"ChunkShort", "title-edit", kTitles, [] { return with(twoChapterReport(), "chapterSamples/sampleTable/chunks/0/count", 1); },
     "Chapter chunk grouping does not cover every sample."},
    {"UuidAtFileLevel", "title-edit", kTitles, [] { return with(twoChapterReport(), "containerLayout/nodes/0/type", "uuid"); }, kTopLevel},
    {"ExtendedMdat", "title-edit", kTitles,
     [] { return with(twoChapterReport(), "containerLayout/nodes/1/sizeEncoding", "extended"); }, kTopLevel},
    {"ChapterListOutsideUdta", "title-edit", kTitles, [] { return with(twoChapterReport(), "containerLayout/nodes/12/parent", 6); },
     "The chapter list is not directly inside movie user data."},
    {"ListVersionTwo", "title-edit", kTitles,
     [] { return with(twoChapterReport(), "containerLayout/chapterModels/0/version", 2); },
     "Chapter editing needs one ordinary version-0/1 chapter-list atom."},
    {"SizeTableMisSized", "title-edit", kTitles, [] { return with(twoChapterReport(), "chapterSamples/sampleTable/stszSize", 32); },
     "Chapter size, sample-to-chunk or chunk-offset atoms do not match the checked movie extents."},
    {"ThirtyTwoBitOffsetsOverflow", "title-edit", kTitles, [] { return with(twoChapterReport(), "size", 4294967295LL - 41); },
     "Rebuilt chapter chunk offsets exceed the 32-bit table."},
    {"TimingAtomElsewhere", "chapter-edit", kThree, [] { return with(twoChapterReport(), "chapterSamples/sampleTable/sttsOffset", 90073); },
     "The chapter timing atom does not match the checked movie extent."},
    {"TablesInTwoParents", "chapter-edit", kThree, [] { return with(twoChapterReport(), "containerLayout/nodes/9/parent", 5); },
     "The chapter sample tables do not share one checked sample-table parent."},
    {"DurationOver32Bits", "chapter-edit", {chapterEntry("Uno", 0), chapterEntry("Two", 1)},
     [] { return with(with(twoChapterReport(), "chapterSamples/sampleTable/durationTicks", 5000000000ULL),
                      "chapterSamples/sampleTable/timescale", 1.0); },
     "A proposed chapter duration exceeds the MP4 timing bounds."},
    {"AncestryLoops", "chapter-edit", kThree, [] { return with(twoChapterReport(), "containerLayout/nodes/3/parent", 6); },
     "The chapter timing ancestry is incomplete."},
    {"AncestorOutsideMovie", "chapter-edit", kThree, [] { return with(twoChapterReport(), "containerLayout/nodes/3/size", 20000); },
     "The chapter timing ancestry is outside the bounded movie atom."},
    {"SecondMdat", "title-edit", kTitles, [] { return with(twoChapterReport(), "containerLayout/nodes/0/type", "mdat"); }, kLimits},
};

class ChapterCopyRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(ChapterCopyRefusals, AnswerTheFirstFailedStep) {
  const Refusal& c = GetParam();
  const QVariantMap plan = planMp4ChapterCopy(c.report(), c.entries, c.mode);
  EXPECT_EQ(plan, (QVariantMap{{"ok", false}, {"error", c.error}}));
}

INSTANTIATE_TEST_SUITE_P(Plans, ChapterCopyRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterCopyPlanBounds, MovieAtomOf16MiBIsTheLimit) {
  auto movieOf = [](qint64 size) {
    QVariantMap report = with(twoChapterReport(), "containerLayout/nodes/2/size", size);
    return with(report, "size", 90032 + size);
  };
  EXPECT_TRUE(planMp4ChapterTrackRepair(with(movieOf(16777216), "chapterSamples/status", "failed")).value("ok").toBool());
  EXPECT_EQ(planMp4ChapterTrackRepair(with(movieOf(16777217), "chapterSamples/status", "failed")).value("error"), kLimits);
  // A title one byte longer grows the movie atom past the bound.
  EXPECT_TRUE(planMp4ChapterTitleEdit(movieOf(16777216), {"Uno", "Two"}).value("ok").toBool());
  EXPECT_EQ(planMp4ChapterTitleEdit(movieOf(16777216), {"Unos", "Two"}).value("error"), kLimits);
}

TEST(ChapterCopyPlanBounds, WideOffsetsTakeAnOutputOfExactly4GiB) {
  QVariantMap report = with(twoChapterReport(), "chapterSamples/sampleTable/chunkOffsetType", "co64");
  report = with(report, "chapterSamples/sampleTable/chunkOffsetSize", 24);
  report = with(report, "containerLayout/nodes/10/type", "co64");
  report = with(report, "containerLayout/nodes/10/size", 24);
  report = with(report, "chapterSamples/status", "failed");
  const qint64 exact = 4294967296LL - 42 - 9968;
  EXPECT_TRUE(planMp4ChapterTrackRepair(with(report, "size", exact)).value("ok").toBool());
  EXPECT_EQ(planMp4ChapterTrackRepair(with(report, "size", exact + 1)).value("error"), kLimits);
}

// Random reports: the three planners never throw and always answer ok or one sentence.
TEST(ChapterPlanNoise, AlwaysAnswerOkOrOneSentence) {
  std::mt19937 random(1103);
  const QVariant values[] = {QVariant(), -1, 0, 1, 2, 24, 90032, 4294967296.0, "passed", "failed", "stco", "chpl",
                             QVariantList{}, QVariantMap{}, std::numeric_limits<double>::quiet_NaN()};
  const QStringList paths{"containerLayout/nodes/%1/parent", "containerLayout/nodes/%1/size",
                          "containerLayout/nodes/%1/type",   "chapterSamples/samples/%1/status",
                          "chapterSamples/sampleTable/chunks/0/count", "containerLayout/chapterModels/%1/status",
                          "streams/%1/trackId", "chapterSamples/sampleTable/timescale", "size", "chapterSamples/status"};
  for (int round = 0; round < 3000; ++round) {
    QVariantMap report = twoChapterReport();
    for (int edit = 0; edit < 3; ++edit)
      report = with(report, paths[random() % paths.size()].arg(random() % 13), values[random() % std::size(values)]);
    QVariantMap conflict = with(report, "chapterTimeline/status", "failed");
    conflict = with(conflict, "chapterTimeline/detail", "MP4 chapter list and demuxed timeline disagree");
    conflict = with(conflict, "chapterTimeline/entries", round % 2 ? kThree : QVariantList{values[round % 15]});
    const QVariantMap plans[] = {planMp4ChapterCopy(report, round % 2 ? kThree : kTitles, "title-edit"),
                                 planMp4ChapterCopy(report, round % 2 ? kThree : kTitles, "chapter-edit"),
                                 planMp4ChapterTrackRepair(report), planMp4ChapterListRepair(conflict)};
    for (const QVariantMap& plan : plans) {
      if (!plan.value("ok").toBool()) {
        EXPECT_TRUE(plan.value("error").toString().endsWith('.'));
      }
    }
  }
}

}  // namespace
}  // namespace sonmill::testing
