// Chapter drafts, the structure check and the reviewed chapter repair: a
// review is staged only while file, bytes and draft are the ones reviewed,
// also after it travelled through the window's JavaScript.
#include "support/engine_fixture.h"
#include "worker/chapter_edits.h"
#include "worker/sha256.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace sonmill::testing {
namespace {

const QString kCheckFirst =
    "Complete current-file metadata, container, stream and audio checks must pass before chapter repair.";
const QString kNotOrdinary = "Repair requires complete ordinary strict-ID3 chapter inspection for this source.";

QVariantMap chapter(int index, const QString& id, qint64 start) {
  const QVariant null = QVariant::fromValue(nullptr);
  return {{"sourceIndex", index}, {"readOnly", false}, {"elementId", id}, {"kind", "chapter"},
          {"startTime", start},   {"endTime", start + 5000}, {"startOffset", null}, {"endOffset", null},
          {"title", ""},          {"titlePresent", false}, {"extraFrames", ""}};
}

class ChapterRepair : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    records = {chapter(0, "a", 0), chapter(1, "b", 5000)};
    source.insert("chapters", records);
    source.insert("chaptersVersion", 4);
    source.insert("chapterRecordCount", 2);
    source.insert("chaptersWritable", true);
    engines.readMetadata = [this](const QString& path, const CancelFlagRef&) {
      FileResult result;
      result.ok = true;
      result.snapshot = snapshotFor(path, source);
      result.snapshot.identity = Sha256::hash(path.toUtf8());
      result.snapshot.fields.insert("__chapters", records);
      return result;
    };
  }

  QVariantMap passingCheck(const QString& path) {
    return {{"path", path},
            {"sourceSha256", QString::fromLatin1(Sha256::hash(path.toUtf8()).toHex())},
            {"metadata", QVariantMap{{"status", "admitted"}}},
            {"container", QVariantMap{{"status", "passed"}}},
            {"audioDecode", QVariantMap{{"status", "passed"}}}};
  }

  void check(const QVariantMap& report) {
    replies["structure-check"] = okWith([report](FileResult& r) { r.structureReport = report; });
    ASSERT_TRUE(runs([&] { doc().checkCurrentFileStructure(); }));
  }

  QString song;
  QVariantList records;
};

TEST_F(ChapterRepair, AReviewSurvivesTheWindowsJavaScriptAndStages) {
  song = file("a.mp3");
  open(song);
  ASSERT_TRUE(doc().setField("title", "Edited first"));
  check(passingCheck(song));

  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQml
    QtObject {
      required property var document
      function stage(removals) {
        var review = document.reviewChapterRepair(removals, false)
        review.acknowledged = true
        return document.stageChapterRepair(review)
      }
    })",
                    QUrl("qrc:/repair.qml"));
  std::unique_ptr<QObject> window(
      component.createWithInitialProperties({{"document", QVariant::fromValue(static_cast<QObject*>(&doc()))}}));
  ASSERT_TRUE(window) << component.errorString().toStdString();
  QVariant staged;
  ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "stage", Q_RETURN_ARG(QVariant, staged),
                                        Q_ARG(QVariant, QVariantList{0})));
  ASSERT_TRUE(staged.toBool()) << doc().status().toStdString() << ": " << doc().error().toStdString();
  EXPECT_EQ(doc().status(), "Chapter repair staged. Review the complete target before saving or writing.");
  EXPECT_TRUE(doc().chapterRepairStaged());
  EXPECT_FALSE(doc().chaptersWritable());
  EXPECT_FALSE(doc().lyricsWritable());
  const QVariantMap request = doc().drafts().value("__chapterRepair").toMap();
  EXPECT_EQ(request.value("reviewed"), true);
  EXPECT_EQ(request.value("remove"), QVariantList{0});
  EXPECT_EQ(doc().chapters().size(), 1);
  EXPECT_TRUE(doc().metadataFrozen());

  doc().clearChapterRepair();
  EXPECT_EQ(doc().status(), "Chapter repair cleared; earlier metadata edits retained.");
  EXPECT_FALSE(doc().chapterRepairStaged());
  EXPECT_EQ(doc().drafts().value("title"), "Edited first");
  EXPECT_EQ(doc().chapters(), records);
}

TEST_F(ChapterRepair, AStagedOrEditedReviewHasExpired) {
  song = file("a.mp3");
  open(song);
  check(passingCheck(song));
  QVariantMap review = doc().reviewChapterRepair({1}, false);
  ASSERT_TRUE(review.value("ok").toBool()) << review.value("error").toString().toStdString();
  QSignalSpy status(&doc(), &AudioDocument::statusChanged);
  EXPECT_FALSE(doc().stageChapterRepair(review));
  EXPECT_EQ(status.count(), 0) << "an unacknowledged review stages nothing, silently";
  review.insert("acknowledged", true);

  QVariantMap edited = review;
  ASSERT_TRUE(doc().setField("album", "x"));
  EXPECT_FALSE(doc().stageChapterRepair(edited));
  EXPECT_EQ(doc().status(), "Chapter repair review expired.");
  EXPECT_EQ(doc().error(), "Reopen the repair review for the current file and draft.");
  doc().revert();

  ASSERT_TRUE(doc().stageChapterRepair(review));
  EXPECT_FALSE(doc().stageChapterRepair(review));
  EXPECT_EQ(doc().status(), "Chapter repair review expired.");
}

TEST_F(ChapterRepair, MalformedReviewsNeverStage) {
  song = file("a.mp3");
  open(song);
  check(passingCheck(song));
  QVariantMap good = doc().reviewChapterRepair({0}, false);
  good.insert("acknowledged", true);
  const auto without = [&](const QString& key) {
    QVariantMap review = good;
    review.remove(key);
    return review;
  };
  const auto with = [&](const QString& key, const QVariant& value) {
    QVariantMap review = good;
    review.insert(key, value);
    return review;
  };
  const struct {
    const char* name;
    QVariantMap review;
    const char* status;  // empty: refused silently
  } cases[] = {
      {"not acknowledged", without("acknowledged"), ""},
      {"not ok", with("ok", false), ""},
      {"acknowledged as text", with("acknowledged", "yes"), ""},
      {"acknowledged as a number", with("acknowledged", 1), ""},
      {"no path", without("sourcePath"), "Chapter repair review expired."},
      {"stale hash", with("sourceSha256", QString(64, 'f')), "Chapter repair review expired."},
      {"draft as a list", with("draftFields", QVariantList{}), "Chapter repair review expired."},
      {"no request", without("request"), "Chapter repair was not staged."},
      {"request as text", with("request", "remove 0"), "Chapter repair was not staged."},
      {"other removals", with("removed", QVariantList{}), "Chapter repair was not staged."},
      {"other records", with("records", QVariantList{}), "Chapter repair was not staged."},
  };
  for (const auto& c : cases) {
    doc().setStatus("before", {});
    EXPECT_FALSE(doc().stageChapterRepair(c.review)) << c.name;
    EXPECT_EQ(doc().status().toStdString(), *c.status ? c.status : "before") << c.name;
    EXPECT_FALSE(doc().chapterRepairStaged()) << c.name;
  }
  EXPECT_TRUE(doc().stageChapterRepair(good));
}

TEST_F(ChapterRepair, TheCheckMustCoverExactlyTheOpenFilesBytes) {
  song = file("a.mp3");
  open(song);
  EXPECT_EQ(doc().reviewChapterRepair({0}, false).value("error"), kCheckFirst) << "no check yet";
  const struct {
    const char* name;
    QString key;
    QVariant value;
  } cases[] = {
      {"other file", "path", folder.filePath("b.mp3")},
      {"letter case", "path", song.toUpper()},
      {"other bytes", "sourceSha256", QString(64, '0')},
      {"container", "container", QVariantMap{{"status", "failed"}}},
      {"decode", "audioDecode", QVariantMap{}},
      {"metadata", "metadata", QVariantMap{{"status", "passed"}}},
  };
  for (const auto& c : cases) {
    QVariantMap report = passingCheck(song);
    report.insert(c.key, c.value);
    check(report);
    EXPECT_EQ(doc().reviewChapterRepair({0}, false).value("error"), kCheckFirst) << c.name;
  }
  check(passingCheck(song));
  EXPECT_TRUE(doc().reviewChapterRepair({0}, false).value("ok").toBool());
  // A copy job's report describes the copy, not the open file.
  replies["mp4-chapter-edit-copy"] = okWith([this](FileResult& r) {
    r.structureReport = passingCheck(folder.filePath("copy.mp3"));
    r.outputPath = folder.filePath("copy.mp3");
  });
  runs([&] { doc().saveReviewedMp4ChapterEditCopy({}, QUrl::fromLocalFile(folder.filePath("copy.mp3"))); });
  EXPECT_EQ(doc().reviewChapterRepair({0}, false).value("error"), kCheckFirst);
}

TEST_F(ChapterRepair, PreconditionsComeBeforeTheChoice) {
  song = file("a.mp3");
  open(song);
  check(passingCheck(song));
  EXPECT_EQ(doc().reviewChapterRepair({}, false).value("error"), "Select a record to remove or choose to rebuild contents.");
  ASSERT_TRUE(doc().setChapters({records[0]})) << doc().error().toStdString();
  EXPECT_EQ(doc().status(), "Chapters staged. Review before Write Metadata or Save Copy.");
  EXPECT_EQ(doc().reviewChapterRepair({}, false).value("error"),
            "Finish or revert the current metadata or chapter review before preparing a repair.");
}

TEST_F(ChapterRepair, ARefusedChapterListLeavesTheDraft) {
  song = file("a.mp3");
  open(song);
  QVariantMap broken = records[0].toMap();
  broken.insert("elementId", "");
  EXPECT_FALSE(doc().setChapters({broken}));
  EXPECT_EQ(doc().status(), "Chapters were not changed.");
  EXPECT_FALSE(doc().error().isEmpty());
  EXPECT_FALSE(doc().dirty());
}

TEST_F(ChapterRepair, AStructureCheckEmptiesThePreviousReportAtOnce) {
  EXPECT_FALSE(runs([&] { doc().checkCurrentFileStructure(); })) << "no file open";
  song = file("a.mp3");
  open(song);
  check(passingCheck(song));
  QSignalSpy changed(&doc(), &AudioDocument::structureCheckChanged);
  replies["structure-check"] = FileResult::failure("Could not read the audio file.");
  ASSERT_TRUE(runs([&] { doc().checkFileStructure(QUrl::fromLocalFile(folder.filePath("other.flac"))); }));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(doc().structureCheck().isEmpty());
  EXPECT_EQ(doc().status(), "Could not structure-check the file.");
  EXPECT_EQ(calls.last().text, folder.filePath("other.flac"));
}

TEST(ChapterRepairEngine, OnlyCompleteOrdinaryId3ChapterSourcesAreReviewed) {
  FileSnapshot snapshot;
  snapshot.formatLabel = "MP3";
  snapshot.originalMetadata = {{"chapters", QVariantList{chapter(0, "a", 0)}},
                               {"chaptersVersion", 3},
                               {"chapterRecordCount", 1}};
  const QVariantMap good = reviewChapterRepair(snapshot, {0}, true);
  ASSERT_TRUE(good.value("ok").toBool()) << good.value("error").toString().toStdString();
  EXPECT_EQ(good.value("request").toMap(),
            (QVariantMap{{"source", snapshot.originalMetadata.value("chapters")},
                         {"remove", QVariantList{0}},
                         {"rebuildContents", true},
                         {"reviewed", false}}));
  const struct {
    const char* name;
    QString key;
    QVariant value;
    QString format;
  } cases[] = {
      {"ID3v2.2", "chaptersVersion", 2, "MP3"},       {"FLAC", "chaptersVersion", 3, "Flac"},
      {"limited", "chaptersLimited", true, "MP3"},     {"count", "chapterRecordCount", 2, "MP3"},
      {"read only", "sourceReadOnly", true, "Dsf"},    {"legacy", "requiresConversion", true, "Dff"},
  };
  for (const auto& c : cases) {
    FileSnapshot refused = snapshot;
    refused.formatLabel = c.format;
    refused.originalMetadata.insert(c.key, c.value);
    const QVariantMap reply = reviewChapterRepair(refused, {0}, true);
    EXPECT_EQ(reply.value("error"), kNotOrdinary) << c.name;
    EXPECT_FALSE(reply.contains("request")) << c.name;
  }
}

}  // namespace
}  // namespace sonmill::testing
