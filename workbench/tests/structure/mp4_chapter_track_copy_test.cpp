// Title edits, chapter edits and text-track recoveries written as new copies
// of M4A files that ffmpeg writes, read back by ffprobe.
#include "structure/mp4_chapter_copy.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/structure_check.h"
#include "structure/structure_fixtures.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sonmill::testing {
namespace {

// ffprobe's chapters of `file` as "start title" texts.
QStringList probedChapters(const QString& file) {
  QProcess probe;
  probe.start("/usr/bin/ffprobe", {"-v", "error", "-show_chapters", "-of", "json", file});
  if (!probe.waitForFinished(30000)) return {};
  QStringList chapters;
  for (const QJsonValue& chapter : QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("chapters").toArray())
    chapters.append(chapter.toObject().value("start_time").toString() + " " +
                    chapter.toObject().value("tags").toObject().value("title").toString());
  return chapters;
}

class ChapterTrackCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    source = QFileInfo(folder.filePath("song.m4a")).absoluteFilePath();
    ASSERT_TRUE(makeChapteredM4a(source, {{0, "One"}, {1000, "Two"}}));
  }
  QString path(const QString& name) const { return folder.filePath(name); }
  QVariantMap report() {
    const FileResult check = checkFileStructure(source, cancel);
    EXPECT_TRUE(check.ok) << check.message.toStdString();
    return check.structureReport;
  }
  // The plan's request as the window hands it back after review.
  static QVariantMap reviewed(const QVariantMap& plan) {
    EXPECT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
    QVariantMap request = plan.value("request").toMap();
    request.insert("reviewed", true);
    QJSEngine engine;
    return engine.toScriptValue(request).toVariant().toMap();
  }
  void expectCopy(const FileResult& result, const QStringList& chapters) {
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(probedChapters(path("copy.m4a")), chapters);
    EXPECT_EQ(fileBytes(source), before);
    EXPECT_TRUE(QDirIterator(folder.path(), {".sonmill-*"}, QDir::Files | QDir::Hidden).hasNext() == false);
    EXPECT_EQ(result.structureReport.value("chapterSamples").toMap().value("status"), "passed");
  }

  QTemporaryDir folder;
  QString source;
  QByteArray before;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

TEST_F(ChapterTrackCopy, TitleEditRetitlesBothRepresentations) {
  const QVariantMap request = reviewed(planMp4ChapterTitleEdit(report(), {"Uno", "Dos"}));
  before = fileBytes(source);
  const FileResult result = saveMp4ChapterTitleCopy(request, path("copy.m4a"), cancel);
  expectCopy(result, {"0.000000 Uno", "1.000000 Dos"});
  EXPECT_EQ(QFileInfo(path("copy.m4a")).size(), request.value("expectedOutputSize").toLongLong());
}

TEST_F(ChapterTrackCopy, ChapterEditFromTwoToThreeChapters) {
  const QVariantMap request = reviewed(planMp4ChapterEditEntries(
      report(), {QVariantMap{{"title", "One"}, {"startTime", 0}}, QVariantMap{{"title", "Two"}, {"startTime", 1}},
                 QVariantMap{{"title", "Three"}, {"startTime", 1.5}}}));
  before = fileBytes(source);
  const FileResult result = saveMp4ChapterEditCopy(request, path("copy.m4a"), cancel);
  expectCopy(result, {"0.000000 One", "1.000000 Two", "1.500000 Three"});
}

TEST_F(ChapterTrackCopy, RecoveryRebuildsADamagedSample) {
  damageSampleTwo(source);
  const QVariantMap request = reviewed(planMp4ChapterTrackRepair(report()));
  before = fileBytes(source);
  const FileResult result = saveMp4ChapterCopy(request, path("copy.m4a"), cancel);
  expectCopy(result, {"0.000000 One", "1.000000 Two"});
  // Only the chapter track's tables differ inside the same-sized movie atom.
  EXPECT_EQ(QFileInfo(path("copy.m4a")).size(),
            before.size() + request.value("newMdatSize").toLongLong() + request.value("moovSize").toLongLong());
}

TEST_F(ChapterTrackCopy, EntriesGuardTheirKind) {
  QVariantMap request = reviewed(planMp4ChapterTitleEdit(report(), {"Uno", "Dos"}));
  EXPECT_EQ(saveMp4ChapterEditCopy(request, path("copy.m4a"), cancel).message, "A reviewed MP4 chapter edit plan is required.");
  QVariantMap other = request;
  other.insert("mode", "retime");
  EXPECT_EQ(saveMp4ChapterCopy(other, path("copy.m4a"), cancel).message, "Unknown MP4 chapter copy plan.");
  other.insert("mode", "chapter-edit");
  EXPECT_EQ(saveMp4ChapterTitleCopy(other, path("copy.m4a"), cancel).message, "A reviewed MP4 chapter-title plan is required.");
  QVariantMap unreviewed = request;
  unreviewed.insert("reviewed", false);
  EXPECT_EQ(saveMp4ChapterCopy(unreviewed, path("copy.m4a"), cancel).message, "A reviewed MP4 chapter plan is required.");
  QVariantMap edited = request;
  edited.insert("newMdatSize", 99);
  EXPECT_EQ(saveMp4ChapterCopy(edited, path("copy.m4a"), cancel).message,
            "The MP4 source or chapter text-track plan changed. Review it again.");
  // A title-edit request given to the text-track entry is written as a title edit.
  before = fileBytes(source);
  expectCopy(saveMp4ChapterCopy(request, path("copy.m4a"), cancel), {"0.000000 Uno", "1.000000 Dos"});
}

}  // namespace
}  // namespace sonmill::testing
