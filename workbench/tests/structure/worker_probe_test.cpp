// The structure check, a plan and a copy through the test driver, as one
// JSON object each.
#include "structure/structure_fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sonmill::testing {
namespace {

QVariantMap probe(const QStringList& arguments) {
  QProcess driver;
  driver.start(SONMILL_WORKER_PROBE, arguments);
  if (!driver.waitForFinished(60000)) return {};
  return QJsonDocument::fromJson(driver.readAllStandardOutput()).object().toVariantMap();
}

TEST(WorkerProbe, ChecksPlansAndCopies) {
  QTemporaryDir folder;
  const QString file = folder.filePath("song.m4a");
  ASSERT_TRUE(makeChapteredM4a(file, {{0, "One"}, {1000, "Two"}}));
  const QVariantMap check = probe({"structure", file});
  EXPECT_TRUE(check.value("ok").toBool());
  EXPECT_EQ(check.value("report").toMap().value("chapterSamples").toMap().value("status"), "passed");
  const QVariantMap plan = probe({"mp4-plan", file, "edit", "One@0", "Two@1", "Three@1.5"});
  EXPECT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
  const QVariantMap copy = probe({"mp4-copy", file, folder.filePath("copy.m4a"), "title", "Uno", "Dos"});
  EXPECT_TRUE(copy.value("ok").toBool()) << copy.value("message").toString().toStdString();
  EXPECT_EQ(copy.value("path"), folder.filePath("copy.m4a"));
  EXPECT_EQ(probe({"mp4-plan", file, "list"}).value("ok"), false);
}

}  // namespace
}  // namespace sonmill::testing
