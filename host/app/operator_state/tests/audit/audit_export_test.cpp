// The selected session's report written as a file in each form, and the
// destinations that are refused.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {
namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class AuditExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QSettings().remove("admin/passwordHash");  // other tests of this program store one
    QSettings().sync();
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    ASSERT_TRUE(state_->unlockAuditAdmin(""));
    state_->selectAuditSession(0);  // the live session: its single status row
    ASSERT_EQ(state_->auditActionRows().size(), 1);
  }
  QString exported(const QString& name, const QString& format) {
    state_->exportSelectedAuditSessionReport(QUrl::fromLocalFile(dir_.path()).toString(), name,
                                             format);
    return state_->status();
  }

  QTemporaryDir dir_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(AuditExport, EachFormAndItsFileName) {
  struct Case {
    const char* name;
    const char* format;
    const char* file;
  };
  const Case cases[] = {{"plain", "csv", "plain.csv"},
                        {"plain", " TEXT ", "plain.txt"},
                        {"doc", "json", "doc.json"},
                        {"doc", "gcf", "doc.gcf"},
                        {"My: Show?.csv", "pdf", "My- Show-.pdf"}};
  for (const Case& c : cases) {
    EXPECT_EQ(exported(c.name, c.format),
              QStringLiteral("Session History exported: %1").arg(c.file))
        << c.format;
    EXPECT_TRUE(QFile::exists(dir_.filePath(c.file))) << c.file;
  }
  const QByteArray csv = contents(dir_.filePath("plain.csv"));
  EXPECT_TRUE(csv.startsWith("time,event,singer,title,artist,duration,action\n"));
  EXPECT_TRUE(csv.endsWith(",Status,,,,,No session activity has been recorded yet.\n"));
  const QByteArray text = contents(dir_.filePath("plain.txt"));
  EXPECT_TRUE(text.startsWith(
      state_->auditSessionRows()[0].toMap().value("name").toString().toUtf8() + "\nGenerated "));
  EXPECT_TRUE(text.endsWith(" | Status | No session activity has been recorded yet.\n"));

  EXPECT_TRUE(exported("choice", "auto").startsWith("Session History exported: choice."));
  EXPECT_FALSE(QFile::exists(dir_.filePath("choice.auto")));
}

TEST_F(AuditExport, Refusals) {
  EXPECT_EQ(exported("x", "xml"), "Unsupported Session History export format");

  const QString song = dir_.filePath("Duet.mp3");
  QFile file(song);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not really audio");
  file.close();
  ASSERT_GT(
      kolo_core_add_song(state_->coreHandle(), song.toUtf8().constData(), "Duet", "Band", "mp3"),
      0);
  ASSERT_TRUE(QFile::link(song, dir_.filePath("alias.txt")));
  EXPECT_EQ(exported("alias", "txt"), "Session History export failed")
      << "a text report through a link to a song";
  ASSERT_TRUE(QFile::link(song, dir_.filePath("alias.json")));
  EXPECT_EQ(exported("alias", "json"), "Session History export failed");
  EXPECT_EQ(contents(song), "not really audio");

  const QString blocked = dir_.filePath("file-not-folder");
  QFile(blocked).open(QIODevice::WriteOnly);
  state_->exportSelectedAuditSessionReport(blocked + "/below", "x", "csv");
  EXPECT_EQ(state_->status(), "Session History export folder unavailable");

  state_->lockAuditAdmin();
  EXPECT_EQ(exported("x", "csv"), "No Session History report to export");
}

}  // namespace
}  // namespace kolo::qtquick
