// MP4 chapter copies: previews read only the last structure report, saves
// pass the request on as received, and a saved copy's report replaces it.
#include "support/engine_fixture.h"

namespace sonmill::testing {
namespace {

struct PlanCall {
  QVariantMap report;
  QVariantList entries;
  QString mode;
};

class Mp4Copies : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engines.planMp4ChapterListRepair = [this](const QVariantMap& report) {
      plans.append({report, {}, "list"});
      return QVariantMap{{"ok", true}};
    };
    engines.planMp4ChapterCopy = [this](const QVariantMap& report, const QVariantList& entries, const QString& mode) {
      plans.append({report, entries, mode});
      return QVariantMap{{"ok", true}};
    };
  }

  void checked(const QVariantMap& report) {
    replies["structure-check"] = okWith([report](FileResult& r) { r.structureReport = report; });
    ASSERT_TRUE(runs([&] { doc().checkFileStructure(QUrl::fromLocalFile(folder.filePath("movie.m4a"))); }));
  }

  QList<PlanCall> plans;
};

TEST_F(Mp4Copies, PreviewsPlanFromTheStructureReportAlone) {
  const QVariantMap report{{"path", "/music/movie.m4a"}, {"status", "checks-passed"}};
  checked(report);
  doc().previewMp4ChapterListRepair();
  doc().previewMp4ChapterTrackRepair();
  doc().previewMp4ChapterTitleEdit({"One", "Two", "Three"});
  const QVariantList entries{QVariantMap{{"title", "A"}, {"startTime", 0}}, QVariantMap{{"title", "B"}, {"startTime", 1.5}}};
  doc().previewMp4ChapterEdit(entries);
  ASSERT_EQ(plans.size(), 4);
  for (const PlanCall& plan : plans) EXPECT_EQ(plan.report, report);
  EXPECT_EQ(plans[0].mode, "list");
  EXPECT_EQ(plans[1].mode, "");
  EXPECT_TRUE(plans[1].entries.isEmpty());
  EXPECT_EQ(plans[2].mode, "title-edit");
  EXPECT_EQ(plans[2].entries, (QVariantList{QVariantMap{{"title", "One"}}, QVariantMap{{"title", "Two"}},
                                            QVariantMap{{"title", "Three"}}}));
  EXPECT_EQ(plans[3].mode, "chapter-edit");
  EXPECT_EQ(plans[3].entries, entries);
}

TEST_F(Mp4Copies, PreviewsWaitForARunningJob) {
  jobGate = std::make_shared<Gate>();
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().checkFileStructure(QUrl::fromLocalFile(folder.filePath("movie.m4a")));
  ASSERT_TRUE(doc().busy());
  const QVariantMap waiting{{"ok", false}, {"error", "Wait for the current file check to finish."}};
  EXPECT_EQ(doc().previewMp4ChapterListRepair(), waiting);
  EXPECT_EQ(doc().previewMp4ChapterTrackRepair(), waiting);
  EXPECT_EQ(doc().previewMp4ChapterTitleEdit({"a"}), waiting);
  EXPECT_EQ(doc().previewMp4ChapterEdit({}), waiting);
  EXPECT_TRUE(plans.isEmpty());
  jobGate->open = true;
  ASSERT_TRUE(finished(done));
}

TEST_F(Mp4Copies, EachSaveRunsItsEngineAndItsCopyReplacesTheReport) {
  open(file("song.mp3"));
  const struct {
    void (AudioDocument::*save)(const QVariantMap&, const QUrl&);
    const char* kind;
    const char* running;
    const char* saved;
  } cases[] = {
      {&AudioDocument::saveReviewedMp4ChapterListCopy, "mp4-chapter-repair-copy",
       "Rechecking the reviewed MP4 chapter list and staging a new copy…",
       "Rebuilt MP4 chapter-list copy saved. The original file is unchanged: "},
      {&AudioDocument::saveReviewedMp4ChapterTrackCopy, "mp4-chapter-track-copy",
       "Rechecking the reviewed MP4 chapter text track and staging a new copy…",
       "Rebuilt MP4 chapter text-track copy saved. The original file is unchanged: "},
      {&AudioDocument::saveReviewedMp4ChapterTitleCopy, "mp4-chapter-title-copy",
       "Rechecking both reviewed MP4 chapter representations and staging a new copy…",
       "Edited MP4 chapter-title copy saved. The original file is unchanged: "},
      {&AudioDocument::saveReviewedMp4ChapterEditCopy, "mp4-chapter-edit-copy",
       "Rechecking the reviewed MP4 chapter titles and timing, then staging a new copy…",
       "Edited MP4 chapter copy saved. The original file and its media bytes are unchanged: "},
  };
  const QString copy = folder.filePath("copy.m4a");
  const QVariantMap request{{"mode", "title-edit"}, {"reviewed", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    checked({{"path", "original"}});
    const QVariantMap drafts = doc().drafts();
    replies[c.kind] = okWith([copy](FileResult& r) {
      r.outputPath = copy;
      r.structureReport = {{"path", copy}};
    });
    jobGate = std::make_shared<Gate>();
    QSignalSpy done(&doc(), &AudioDocument::operationFinished);
    (doc().*c.save)(request, QUrl::fromLocalFile(copy));
    EXPECT_EQ(doc().status(), c.running);
    jobGate->open = true;
    ASSERT_TRUE(finished(done));
    EXPECT_EQ(calls.last().kind, c.kind);
    EXPECT_EQ(calls.last().input, request) << "passed on unreviewed: the engine decides";
    EXPECT_EQ(calls.last().text, copy);
    EXPECT_EQ(doc().status(), c.saved + copy);
    EXPECT_EQ(doc().structureCheck().value("path"), copy);
    EXPECT_EQ(doc().drafts(), drafts);
    EXPECT_EQ(doc().fileList().size(), 1) << "the copy is not opened";
  }
}

TEST_F(Mp4Copies, AFailedCopyKeepsTheReportAndARemoteDestinationStartsNothing) {
  checked({{"path", "original"}});
  doc().saveReviewedMp4ChapterListCopy({}, QUrl("https://example.com/copy.m4a"));
  EXPECT_EQ(doc().status(), "Choose a local MP4 copy destination.");
  EXPECT_FALSE(doc().busy());
  replies["mp4-chapter-repair-copy"] = FileResult::failure("A reviewed MP4 chapter-list plan is required.");
  ASSERT_TRUE(runs([&] { doc().saveReviewedMp4ChapterListCopy({}, QUrl::fromLocalFile(folder.filePath("c.m4a"))); }));
  EXPECT_EQ(doc().error(), "A reviewed MP4 chapter-list plan is required.");
  EXPECT_EQ(doc().structureCheck().value("path"), "original");
}

}  // namespace
}  // namespace sonmill::testing
