// The document's side of the conversion reviews: pages, acknowledgements,
// what a changed plan or draft throws away, and when a review may be staged.
#include "document/conversion_gates.h"
#include "support/engine_fixture.h"
#include "worker/sha256.h"

namespace sonmill::testing {
namespace {

class Staging : public EngineFixture {
 protected:
  void compatibility(const QVariantMap& report, const QVariantMap& plan = {{"version", 3}, {"page", 0}}) {
    replies["compatibility"] = okWith([report](FileResult& r) {
      r.review = report;
      r.reviewBytes = "converted tag";
    });
    ASSERT_TRUE(runs([&] { doc().previewCompatibility(plan); }));
  }
};

TEST(ConversionGates, PageCountAndApprovedHashLength) {
  const struct {
    QVariant frames;
    qint64 pages;
  } cases[] = {{QVariant(), 1}, {0, 1}, {512, 1}, {513, 2}, {1024, 2}, {1025, 3}, {-5, 1},
               {QVariant(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max() / 512 + 1}};
  for (const auto& c : cases) {
    QVariantMap report;
    if (c.frames.isValid()) report.insert("frameCount", c.frames);
    EXPECT_EQ(compatibilityPageCount(report), c.pages) << c.frames.toString().toStdString();
  }
  EXPECT_TRUE(approvedHashAcceptable(QString(64, 'f')));
  EXPECT_FALSE(approvedHashAcceptable(QString(63, 'f')));
  EXPECT_FALSE(approvedHashAcceptable(QString(65, 'f')));
  EXPECT_FALSE(approvedHashAcceptable(QVariant()));
}

TEST_F(Staging, EveryPageMustBeAcknowledgedBeforeStaging) {
  open(file("a.mp3"));
  compatibility({{"ready", true}, {"frameCount", 1025}, {"page", 1}});
  EXPECT_EQ(calls.last().input.value("page"), 0) << "the engine gets the full plan";
  QSignalSpy changed(&doc(), &AudioDocument::compatibilityChanged);
  doc().acknowledgeCompatibilityPage();
  doc().acknowledgeCompatibilityPage();
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(doc().compatibilityReviewedCount(), 1);
  EXPECT_TRUE(doc().compatibilityPageReviewed());
  EXPECT_FALSE(doc().compatibilityCanStage());
  EXPECT_FALSE(doc().stageCompatibility());

  // Turning pages of the same plan over the same draft keeps what was seen.
  compatibility({{"ready", true}, {"frameCount", 1025}, {"page", 0}}, {{"version", 3}, {"page", 1}});
  doc().acknowledgeCompatibilityPage();
  compatibility({{"ready", true}, {"frameCount", 1025}, {"page", 2}}, {{"version", 3}, {"page", 2}});
  doc().acknowledgeCompatibilityPage();
  EXPECT_EQ(doc().compatibilityReviewedCount(), 3);
  ASSERT_TRUE(doc().compatibilityCanStage());
  ASSERT_TRUE(doc().stageCompatibility());
  EXPECT_EQ(doc().drafts().value("__id3"), (QVariantMap{{"version", 3}}));
  EXPECT_EQ(doc().drafts().value("__id3Expected").toString(),
            QString::fromLatin1(Sha256::hash("converted tag").toHex()));
  EXPECT_TRUE(doc().metadataFrozen());
  EXPECT_EQ(doc().status(), "Conversion staged. Review target metadata, then Save Copy or Write Metadata.");
}

TEST_F(Staging, PagesOutsideTheReportAreNeverAcknowledged) {
  open(file("a.mp3"));
  for (const qint64 page : {qint64(-1), qint64(1), qint64(1) << 40}) {
    compatibility({{"ready", true}, {"frameCount", 10}, {"page", page}});
    doc().acknowledgeCompatibilityPage();
    EXPECT_EQ(doc().compatibilityReviewedCount(), 0) << page;
  }
}

TEST_F(Staging, ANewPlanOrAnEditedDraftForgetsTheAcknowledgedPages) {
  open(file("a.mp3"));
  const QVariantMap ready{{"ready", true}, {"frameCount", 600}, {"page", 0}};
  compatibility(ready);
  doc().acknowledgeCompatibilityPage();
  compatibility(ready, {{"version", 3}, {"encoding", "utf16"}, {"page", 0}});
  EXPECT_EQ(doc().compatibilityReviewedCount(), 0);

  doc().acknowledgeCompatibilityPage();
  ASSERT_TRUE(doc().setField("title", "Edited"));
  // Any edit ends the unstaged review.
  EXPECT_TRUE(doc().compatibilityReport().isEmpty());
  EXPECT_EQ(doc().compatibilityReviewedCount(), 0);
  EXPECT_FALSE(doc().compatibilityCanStage());
}

TEST_F(Staging, LimitedConversionsOrMissingBytesBlockStaging) {
  open(file("a.mp3"));
  compatibility({{"ready", true}, {"limitedConversions", 3}});
  doc().acknowledgeCompatibilityPage();
  EXPECT_FALSE(doc().stageCompatibility());
  EXPECT_FALSE(doc().drafts().contains("__id3"));

  replies["compatibility"] = okWith([](FileResult& r) { r.review = {{"ready", true}}; });
  runs([&] { doc().previewCompatibility({{"version", 3}}); });
  doc().acknowledgeCompatibilityPage();
  EXPECT_FALSE(doc().compatibilityCanStage());
}

TEST_F(Staging, ConversionsExcludeEachOtherAndClearingRestoresEditing) {
  open(file("a.mp3"));
  ASSERT_TRUE(doc().setField("album", "Kept"));
  stageSecondaryTag();
  EXPECT_FALSE(doc().compatibilityAvailable());
  EXPECT_FALSE(runs([&] { doc().previewCompatibility({{"version", 3}}); }));
  EXPECT_FALSE(doc().fieldWritable("title"));
  EXPECT_EQ(doc().drafts().value("__id3v1Expected").toString(), QString(64, 'a'));

  doc().clearSecondary();
  EXPECT_FALSE(doc().secondaryStaged());
  EXPECT_FALSE(doc().drafts().contains("__id3v1Expected"));
  EXPECT_EQ(doc().drafts().value("album"), "Kept");
  EXPECT_EQ(doc().status(), "Secondary change cleared; earlier metadata edits retained.");

  compatibility({{"ready", true}});
  doc().acknowledgeCompatibilityPage();
  ASSERT_TRUE(doc().stageCompatibility());
  EXPECT_FALSE(doc().secondaryAvailable());
  doc().clearCompatibility();
  EXPECT_EQ(doc().status(), "Conversion cleared. Earlier metadata edits retained.");
  EXPECT_FALSE(doc().drafts().contains("__id3Expected"));
}

TEST_F(Staging, ASecondaryReviewOfAnotherDraftOrAShortHashCannotBeStaged) {
  open(file("a.mp3"));
  for (const int length : {63, 65}) {
    replies["secondary"] = okWith([length](FileResult& r) {
      r.review = {{"ready", true}, {"approvedHash", QString(length, 'a')}};
    });
    runs([&] { doc().previewSecondary({{"action", "remove"}}); });
    EXPECT_FALSE(doc().stageSecondary()) << length;
  }
  replies["secondary"] = okWith([](FileResult& r) { r.review = {{"ready", true}, {"approvedHash", QString(64, 'b')}}; });
  runs([&] { doc().previewSecondary({{"action", "remove"}}); });
  ASSERT_TRUE(doc().setField("title", "Later"));
  EXPECT_FALSE(doc().stageSecondary());
}

TEST_F(Staging, FillFromSecondaryOnlyFillsEmptyFields) {
  source.insert("id3v1", QVariantMap{{"present", true},
                                     {"fields", QVariantMap{{"title", "Old"}, {"album", "Album1"}, {"year", "1999"}}}});
  open(file("a.mp3"));
  doc().fillFromSecondary();
  EXPECT_EQ(doc().drafts().value("title"), "Song");
  EXPECT_EQ(doc().drafts().value("album"), "Album1");
  EXPECT_EQ(doc().drafts().value("year"), "1999");
  EXPECT_EQ(doc().status(), "Empty fields filled from the Latin-1 interpretation of ID3v1. Review before saving.");
}

TEST_F(Staging, DffNativeChoiceNeedsAnAcknowledgementAndGatesSaving) {
  engines.readMetadata = [this](const QString& path, const CancelFlagRef&) {
    FileResult result;
    result.ok = true;
    result.snapshot = snapshotFor(path, source);
    result.snapshot.formatLabel = "Dff";
    return result;
  };
  open(file("a.dff"));
  ASSERT_TRUE(doc().setField("title", "Edited"));
  EXPECT_FALSE(doc().metadataSaveAllowed());
  EXPECT_FALSE(runs([&] { doc().saveCopy(QUrl::fromLocalFile(folder.filePath("b.dff"))); }));
  EXPECT_EQ(doc().status(), "Review and apply the DFF native text choice before saving.");

  replies["dff-native"] = okWith([](FileResult& r) { r.review = {{"ready", true}, {"approvedHash", QString(64, 'c')}}; });
  runs([&] { doc().previewDffNative("sync"); });
  EXPECT_EQ(calls.last().text, "sync");
  EXPECT_FALSE(doc().dffNativeCanStage());
  doc().acknowledgeDffNativeReview(true);
  EXPECT_TRUE(doc().dffNativeCanStage());
  doc().acknowledgeDffNativeReview(false);
  EXPECT_FALSE(doc().stageDffNative());
  doc().acknowledgeDffNativeReview(true);
  ASSERT_TRUE(doc().stageDffNative());
  EXPECT_EQ(doc().drafts().value("__dff"), (QVariantMap{{"native", "sync"}}));
  EXPECT_EQ(doc().drafts().value("__dffExpected").toString(), QString(64, 'c'));
  EXPECT_TRUE(doc().metadataSaveAllowed());
  doc().clearDffNative();
  EXPECT_EQ(doc().status(), "DFF review cleared; earlier metadata edits retained.");
  EXPECT_FALSE(doc().metadataSaveAllowed());
}

TEST_F(Staging, ALegacySourceMaySaveOnlyWithAStagedConversion) {
  source.insert("requiresConversion", true);
  open(file("a.mp3"));
  EXPECT_FALSE(doc().metadataSaveAllowed());
  EXPECT_FALSE(doc().secondaryAvailable());
  compatibility({{"ready", true}});
  doc().acknowledgeCompatibilityPage();
  ASSERT_TRUE(doc().stageCompatibility());
  EXPECT_TRUE(doc().metadataSaveAllowed());
  doc().clearCompatibility();
  EXPECT_EQ(doc().status(), "Conversion cleared. Original tag remains read only.");
  EXPECT_FALSE(doc().metadataSaveAllowed());
}

}  // namespace
}  // namespace sonmill::testing
