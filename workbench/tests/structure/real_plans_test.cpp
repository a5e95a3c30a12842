// The MP4 chapter plans from reports of real checks of files ffmpeg writes.
#include "structure/mp4_chapter_plans.h"
#include "structure/structure_check.h"
#include "structure/structure_fixtures.h"

namespace sonmill::testing {
namespace {

class RealPlans : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    file = folder.filePath("song.m4a");
    ASSERT_TRUE(makeChapteredM4a(file, {{0, "One"}, {1000, "Two"}}));
  }
  QVariantMap report() {
    const FileResult result = checkFileStructure(file, std::make_shared<JobCancelFlag>(false));
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    return result.structureReport;
  }

  QTemporaryDir folder;
  QString file;
};

TEST_F(RealPlans, EditsOfACheckedFileArePlanned) {
  const QVariantMap checked = report();
  // ffmpeg writes one common sample size, so a title edit keeps title lengths.
  const QVariantMap title = planMp4ChapterTitleEdit(checked, {"Uno", "Dos"});
  EXPECT_TRUE(title.value("ok").toBool()) << title.value("error").toString().toStdString();
  EXPECT_EQ(planMp4ChapterTitleEdit(checked, {"Uno", "Dos!"}).value("error"),
            "Fixed-size chapter samples would become unequal; this sample table needs a different repair path.");
  const QVariantMap edit = planMp4ChapterEditEntries(
      checked, {QVariantMap{{"title", "One"}, {"startTime", 0}}, QVariantMap{{"title", "Two"}, {"startTime", 1}},
                QVariantMap{{"title", "Three"}, {"startTime", 1.5}}});
  ASSERT_TRUE(edit.value("ok").toBool()) << edit.value("error").toString().toStdString();
  EXPECT_TRUE(edit.value("request").toMap().value("rebuildSampleMap").toBool());
  EXPECT_EQ(planMp4ChapterTrackRepair(checked).value("ok"), false);
}

TEST_F(RealPlans, DamagedSampleTextIsPlannedForRecovery) {
  damageSampleTwo(file);
  const QVariantMap checked = report();
  EXPECT_EQ(checked.value("chapterSamples").toMap().value("status"), "failed");
  const QVariantMap plan = planMp4ChapterTrackRepair(checked);
  ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  EXPECT_EQ(plan.value("rebuilt").toList().size(), 2);
}

TEST_F(RealPlans, ConflictingListIsPlannedForRepair) {
  EXPECT_EQ(planMp4ChapterListRepair(report()).value("error"), "Repair requires a complete checked MP4 with a specific "
                                                               "chapter-list/timeline conflict and passing container/audio checks.");
  QByteArray bytes = fileBytes(file);
  const qsizetype title = bytes.indexOf("One", atomOffset(bytes, "chpl"));
  ASSERT_GT(title, 0);
  bytes[title + 2] = 'x';
  ASSERT_TRUE(writeBytes(file, bytes));
  const QVariantMap plan = planMp4ChapterListRepair(report());
  ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  EXPECT_EQ(plan.value("rebuilt").toList().first().toMap().value("title"), "One");
  EXPECT_EQ(plan.value("removed").toList().first().toMap().value("title"), "Onx");
}

}  // namespace
}  // namespace sonmill::testing
