#include "repair/update_repair_gate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

const QString kUnreadable = QStringLiteral(
    "The update repair record cannot be read. Preserve the saved recovery data and review the repair before opening "
    "the show.");
const QString kInvalid =
    QStringLiteral("The update repair record is invalid. Preserve it and the saved recovery data for repair.");
const QString kRestoring = QStringLiteral(
    "An update repair was interrupted. Complete the repair before opening the show. Your previous and current recovery "
    "snapshots remain saved.");
const QString kReview = QStringLiteral(
    "An update repair needs review before opening the show. Your current recovery data has been preserved.");

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A record of exactly `size` bytes, padded with spaces after the object.
QByteArray padded(const QByteArray& record, qsizetype size) { return record + QByteArray(size - record.size(), ' '); }

TEST(UpdateRepairGate, WithoutARecordTheStartContinues) {
  QTemporaryDir data;
  QString message = QStringLiteral("stale");
  EXPECT_FALSE(runUpdateRepairGate(data.path(), &message));
  EXPECT_TRUE(message.isEmpty());
}

TEST(UpdateRepairGate, RecordsThatCannotBeReadStillBlock) {
  const QByteArray restoring = R"({"schemaVersion":1,"state":"restoring"})";
  const struct {
    const char* name;
    std::function<void(const QString& record, const QString& folder)> make;
    QString message;
  } cases[] = {
      {"folder", [](const QString& r, const QString&) { QDir().mkpath(r); }, kUnreadable},
      {"link to a good record",
       [&](const QString& r, const QString& f) {
         write(f + "/real.json", restoring);
         QFile::link(f + "/real.json", r);
       },
       kUnreadable},
      {"dangling link", [](const QString& r, const QString& f) { QFile::link(f + "/gone.json", r); }, kUnreadable},
      {"fifo", [](const QString& r, const QString&) { ::mkfifo(QFile::encodeName(r).constData(), 0600); }, kUnreadable},
      {"16385 bytes", [&](const QString& r, const QString&) { write(r, padded(restoring, 16385)); }, kUnreadable},
      {"16384 bytes", [&](const QString& r, const QString&) { write(r, padded(restoring, 16384)); }, kRestoring},
      {"empty object", [](const QString& r, const QString&) { write(r, "{}"); }, kInvalid},
      {"not json", [](const QString& r, const QString&) { write(r, "restoring"); }, kInvalid},
      {"an array", [](const QString& r, const QString&) { write(r, "[1]"); }, kInvalid},
      {"version 2", [](const QString& r, const QString&) { write(r, R"({"schemaVersion":2,"state":"restoring"})"); }, kInvalid},
      {"version 1.0", [](const QString& r, const QString&) { write(r, R"({"schemaVersion":1.0,"state":"restoring"})"); }, kInvalid},
      {"version as text", [](const QString& r, const QString&) { write(r, R"({"schemaVersion":"1"})"); }, kInvalid},
      {"restoring", [&](const QString& r, const QString&) { write(r, restoring); }, kRestoring},
      {"data-restored",
       [](const QString& r, const QString&) { write(r, R"({"schemaVersion":1,"state":"data-restored"})"); },
       QStringLiteral("The saved checkpoint has been restored. Application repair and confirmation must finish before "
                      "opening the show.")},
      {"Restoring", [](const QString& r, const QString&) { write(r, R"({"schemaVersion":1,"state":"Restoring"})"); }, kReview},
      {"no state", [](const QString& r, const QString&) { write(r, R"({"schemaVersion":1})"); }, kReview},
      {"state not text", [](const QString& r, const QString&) { write(r, R"({"schemaVersion":1,"state":1})"); }, kReview},
  };
  for (const auto& c : cases) {
    QTemporaryDir data;
    c.make(data.filePath("update-data-repair.json"), data.path());
    QString message;
    EXPECT_TRUE(runUpdateRepairGate(data.path(), &message)) << c.name;
    EXPECT_EQ(message.toStdString(), c.message.toStdString()) << c.name;
    EXPECT_TRUE(QFileInfo::exists(data.filePath("update-data-repair.json")) ||
                QFileInfo(data.filePath("update-data-repair.json")).isSymLink())
        << c.name << ": the gate never removes the record";
  }
}

TEST(UpdateRepairGate, WindowSelfCheckOnlyInIsolatedRuns) {
  qputenv("KOLO_UPDATE_REPAIR_SMOKE_PATH", " /r/repair.png ");
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  EXPECT_EQ(repairWindowSelfCheckPath(), "");
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", "/r/data");
  EXPECT_EQ(repairWindowSelfCheckPath(), "/r/repair.png");
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  qunsetenv("KOLO_UPDATE_REPAIR_SMOKE_PATH");
}

}  // namespace
}  // namespace kolo::qtquick
