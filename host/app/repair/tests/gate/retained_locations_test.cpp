#include "repair/retained_locations.h"
#include "repair/update_repair_inspection.h"

#include "json/json.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(CanonicalRepairDestination, RefusesWhatCannotBeCompared) {
  QTemporaryDir dir;
  const QString base = QFileInfo(dir.path()).canonicalFilePath();
  QDir(base).mkpath("event");
  QDir(base).mkpath("folder");
  write(base + "/event/kolo.json", "{}");
  QFile::link(base + "/event", base + "/linked");
  QFile::link(base + "/event/kolo.json", base + "/event/link.json");
  const struct {
    QString path;
    QString expected;
  } cases[] = {
      {base + "/event/kolo.json", base + "/event/kolo.json"},
      {base + "/event/missing.json", base + "/event/missing.json"},
      {base + "/linked/kolo.json", base + "/event/kolo.json"},
      {base + "/linked/missing.json", base + "/event/missing.json"},
      {"kolo.json", ""},
      {"event/kolo.json", ""},
      {base + "/./event/kolo.json", ""},
      {base + "//event/kolo.json", ""},
      {base + "/event/../event/kolo.json", ""},
      {base + "/event/kolo.json/", ""},
      {base + "/event/link.json", ""},
      {base + "/folder", ""},
      {base + "/nowhere/kolo.json", ""},
      {base + "/event/ko" + QChar(u'\0') + "lo.json", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(canonicalRepairDestination(c.path), c.expected) << c.path.toStdString();
}

// An event folder with the three destinations and a previous-data folder
// whose source locations name them.
class RetainedLocations : public ::testing::Test {
 protected:
  void SetUp() override {
    base = QFileInfo(dir.path()).canonicalFilePath();
    QDir(base).mkpath("event/session-history");
    QDir(base).mkpath("settings");
    QDir(base).mkpath("previous");
    QFile::link(base + "/settings", base + "/settings-link");
    destinations = {{"eventRecovery", base + "/event/event-recovery.json"},
                    {"portableSettings", base + "/settings/kolo.json"},
                    {"profileSecurity", base + "/settings/profile-security.kolo"}};
    record = json::Value::object();
    record["schemaVersion"] = 1;
    for (auto it = destinations.begin(); it != destinations.end(); ++it) record[it.key().toStdString()] = it.value().toStdString();
    record["sessionHistory"] = (base + "/event/session-history").toStdString();
    record["recoveryArchives"] = (base + "/event/recovery-archives").toStdString();
    record["qtSettings"] = {{"organization", ""}, {"application", ""}, {"format", 1}, {"scope", 0},
                            {"fileName", settings.fileName().toStdString()}};
  }

  QString verify() {
    write(base + "/previous/source-locations.json", QByteArray::fromStdString(json::dump_compact(record)));
    QString error;
    verifyRetainedSourceLocations(base + "/previous", destinations, settings, &error);
    return error;
  }

  QTemporaryDir dir;
  QString base;
  QSettings settings{dir.filePath("kolo.ini"), QSettings::IniFormat};
  QMap<QString, QString> destinations;
  json::Value record;
};

TEST_F(RetainedLocations, MatchingLocationsVerify) {
  EXPECT_EQ(verify(), "");
  // The same file through a linked parent folder is the same destination.
  record["profileSecurity"] = (base + "/settings-link/profile-security.kolo").toStdString();
  EXPECT_EQ(verify(), "");
}

TEST_F(RetainedLocations, FirstMismatchIsNamed) {
  const QString history = "Retained history location does not belong to this event";
  const QString backend = "Retained settings backend does not match this Kolo configuration";
  const struct {
    const char* name;
    std::function<void(json::Value&, const QString&)> change;
    QString error;
  } cases[] = {
      {"relative profile store", [](json::Value& r, const QString&) { r["profileSecurity"] = "settings/profile-security.kolo"; },
       "Retained profileSecurity location does not match the current repair destination"},
      {"unclean event file",
       [](json::Value& r, const QString& b) { r["eventRecovery"] = (b + "/event/./event-recovery.json").toStdString(); },
       "Retained eventRecovery location does not match the current repair destination"},
      {"other portable file", [](json::Value& r, const QString& b) { r["portableSettings"] = (b + "/kolo.json").toStdString(); },
       "Retained portableSettings location does not match the current repair destination"},
      {"history of another event",
       [](json::Value& r, const QString& b) { r["sessionHistory"] = (b + "/settings/session-history").toStdString(); },
       history},
      {"history under another name", [](json::Value& r, const QString& b) { r["sessionHistory"] = (b + "/event/history").toStdString(); },
       history},
      {"archives missing", [](json::Value& r, const QString&) { r.erase("recoveryArchives"); }, history},
      {"format as text", [](json::Value& r, const QString&) { r["qtSettings"]["format"] = "1"; }, backend},
      {"other scope", [](json::Value& r, const QString&) { r["qtSettings"]["scope"] = 1; }, backend},
      {"no settings", [](json::Value& r, const QString&) { r.erase("qtSettings"); }, backend},
      {"version 2", [](json::Value& r, const QString&) { r["schemaVersion"] = 2; }, "Retained source locations are invalid"},
  };
  const json::Value good = record;
  for (const auto& c : cases) {
    record = good;
    c.change(record, base);
    EXPECT_EQ(verify().toStdString(), c.error.toStdString()) << c.name;
  }
  QString error;
  EXPECT_FALSE(verifyRetainedSourceLocations(base + "/event", destinations, settings, &error));
  EXPECT_EQ(error, "Retained source locations are required for repair");
}

TEST(UpdateRepairInspection, VerdictLineAndStatus) {
  UpdateTransactionChecks checks{[](const QString&, QString*) { return true; }, [](const QString&) { return QString(); }};
  const auto relative = inspectUpdateRepair("relative/root", checks);
  EXPECT_FALSE(relative.dataVerified);
  EXPECT_EQ(relative.error, "Update repair root is invalid");
  EXPECT_EQ(updateRepairVerdictLine(relative),
            R"({"applicationError":"Native application repair verification is not available on this platform",)"
            R"("applicationVerified":false,"dataVerified":false,"destinationsError":"","destinationsVerified":false,)"
            R"("error":"Update repair root is invalid","restored":false})");

  QTemporaryDir dir;
  const QString root = QFileInfo(dir.path()).canonicalFilePath();
  {
    QLockFile owner(root + "/event-recovery.json.lock");
    ASSERT_TRUE(owner.tryLock(0));
    EXPECT_EQ(inspectUpdateRepair(root, checks).error, "Close the Kolo process that owns this event before repair");
  }
  const auto verified = inspectUpdateRepair(root, checks);
  EXPECT_TRUE(verified.dataVerified);
  EXPECT_FALSE(verified.destinationsVerified);  // no retained locations
  EXPECT_EQ(verified.destinationsError, "Retained source locations are required for repair");
  QFile::link(root, root + "-link");
  EXPECT_EQ(inspectUpdateRepair(root + "-link", checks).error, "");  // made canonical first
  QFile::remove(root + "-link");
}

}  // namespace
}  // namespace kolo::qtquick
