// Profile files on a real operator state: export, preflight and import,
// their refusals, and an export that imports back to the same profile.
#include "../profiles_state_fixture.h"

#include "profiles/profile_file.h"
#include "profiles/venues.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

namespace kolo::qtquick {
namespace {

class ProfileFiles : public ProfilesStateTest {
 protected:
  QString file(const QString& name) const { return QDir(root_.path()).filePath(name); }
  QString write(const QString& name, const QByteArray& bytes) const {
    QFile out(file(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return out.fileName();
  }
  QString writeJson(const QString& name, const QJsonObject& document) const {
    return write(name, QJsonDocument(document).toJson());
  }
  // Waits for the export's completion on lane 1.
  void exportAndWait(int row, const QString& path, const QString& password = QString()) {
    state_->exportDJProfile(row, path, password);
    if (!status().startsWith("Exporting profile")) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status().startsWith("Exporting profile"); }, 10000));
  }
  QJsonObject profileFile(const QJsonObject& profile) const {
    return {{"schema", "kolo-dj-profile-v1"}, {"profile", profile}};
  }
  QJsonObject validSettings() const { return state_->currentProfileSettings(); }
};

TEST_F(ProfileFiles, ExportOfSharedAndPrivateVenuesImportsBackEqual) {
  state_->createDJProfile("Friday", "");
  startShow();
  state_->createDJVenue(1, "Own Place", "");
  state_->createDJVenue(1, "The Bar", "");
  state_->setDJVenueShared(1, 1, true, "");
  state_->setDefaultDJVenue(1, 1, "");
  const QJsonObject stored = profileAt(1);

  exportAndWait(1, QUrl::fromLocalFile(file("friday")).toString());
  EXPECT_EQ(status(), "Profile exported: friday.kolo-profile.json");
  QFile exported(file("friday.kolo-profile.json"));
  ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
  EXPECT_EQ(exported.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
  const QByteArray bytes = exported.readAll();
  EXPECT_FALSE(bytes.contains("passwordHash"));
  EXPECT_FALSE(bytes.contains("sharedRepositoryId"));
  for (const char* key : {"\"mediaFolder\"", "\"mediaFolders\"", "\"activeMediaFolders\""})
    EXPECT_FALSE(bytes.contains(key)) << key;

  const QVariantMap row = state_->preflightDJProfileImport(exported.fileName());
  EXPECT_TRUE(row.value("valid").toBool()) << row.value("message").toString().toStdString();
  EXPECT_EQ(row.value("venueCount").toInt(), 2);
  EXPECT_EQ(row.value("singerCount").toInt(), 4);
  EXPECT_EQ(row.value("historyCount").toInt(), 2);
  EXPECT_EQ(row.value("sourceName"), "Friday");
  EXPECT_FALSE(row.value("protected").toBool());

  kolo_core_reset_event(core());
  ASSERT_TRUE(state_->importDJProfile(exported.fileName(), true, ""));
  EXPECT_EQ(status(), "Profile imported: Friday 2");
  const QJsonObject imported = profileAt(2);
  EXPECT_EQ(state_->selectedDJProfileId(), imported.value("id").toString());
  EXPECT_NE(imported.value("id"), stored.value("id"));
  EXPECT_EQ(imported.value("settings"), stored.value("settings"));
  const QJsonArray before = stored.value("venues").toArray();
  const QJsonArray after = imported.value("venues").toArray();
  ASSERT_EQ(after.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(after[i]["settings"], before[i]["settings"]);
    EXPECT_EQ(after[i]["name"], before[i]["name"]);
    EXPECT_EQ(resolveVenueRepository(after[i].toObject(), {}),
              resolveVenueRepository(before[i].toObject(), access_->selection().sharedVenueRepositories));
  }
  EXPECT_EQ(imported.value("defaultVenueId"), after[1]["id"]);
  EXPECT_EQ(state_->activeDJVenueName(), "The Bar");
  EXPECT_EQ(singerNames(), (QStringList{"Ann", "Bo"})) << "the default venue's show is restored";
}

TEST_F(ProfileFiles, ExportRefusals) {
  state_->createDJProfile("Protected", "pw");
  state_->createDJProfile("Mine", "");
  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  state_->exportDJProfile(0, file("d.json"));
  state_->exportDJProfile(3, file("d.json"));
  EXPECT_EQ(changed.count(), 0);
  // Without its password a protected profile cannot leave as an unprotected copy.
  exportAndWait(1, file("p.json"));
  EXPECT_EQ(status(), "Profile password is incorrect");
  EXPECT_FALSE(QFile::exists(file("p.json")));
  exportAndWait(1, file("p.json"), "pw");
  EXPECT_EQ(status(), "Profile exported: p.json");
  exportAndWait(2, file("missing/folder/x.json"));
  EXPECT_TRUE(status().startsWith("Could not finish profile export: ")) << status().toStdString();

  QJsonArray history;
  const QJsonObject entry{{"singerId", 1}, {"songId", 1}, {"singer", QString(200, 's')}, {"title", QString(200, 't')},
                          {"artist", "A"}, {"path", QString(300, 'p')}, {"playedAt", 1.5}};
  for (int i = 0; i < 20000; ++i) history.append(entry);
  QJsonObject huge = profileAt(2);
  huge["venues"] = QJsonArray{QJsonObject{{"id", "v"}, {"name", "V"}, {"settings", QJsonObject{{"musicVolume", 0.5}}},
                                          {"repository", QJsonObject{{"history", history}}}}};
  access_->profiles().replace(1, huge);
  exportAndWait(2, file("huge.json"));
  EXPECT_EQ(status(), "Could not finish profile export: profile file would be larger than 16 MiB");
  EXPECT_FALSE(QFile::exists(file("huge.json")));

  // Years of shows at one venue: well past 1 MiB, and still imported again.
  QJsonObject year = huge;
  QJsonObject venue = year["venues"].toArray().at(0).toObject();
  QJsonArray shows;
  for (int i = 0; i < 4000; ++i) shows.append(entry);
  venue["repository"] = QJsonObject{{"history", shows}};
  year["venues"] = QJsonArray{venue};
  access_->profiles().replace(1, year);
  exportAndWait(2, file("year.json"));
  ASSERT_EQ(status(), "Profile exported: year.json");
  ASSERT_GT(QFileInfo(file("year.json")).size(), 1 << 21);
  EXPECT_EQ(state_->preflightDJProfileImport(file("year.json")).value("historyCount").toInt(), 4000);

  access_->profiles().replace(1, huge);
  exportAndWait(2, file("huge.json"));
  EXPECT_EQ(status(), "Could not finish profile export: profile file would be larger than 16 MiB");
  EXPECT_FALSE(QFile::exists(file("huge.json")));
}

TEST_F(ProfileFiles, PreflightAndImportRefuseBadFiles) {
  state_->createDJProfile("Mine", "");
  const QJsonObject settings = validSettings();
  QJsonObject bigFont = settings;
  bigFont["applicationFontSize"] = 200;
  QByteArray tooLong = "{\"schema\":\"kolo-dj-profile-v1\",\"x\":\"";
  tooLong += QByteArray(int(kProfileFileMaximumBytes), 'a');
  tooLong += "\"}";
  const struct {
    const char* name;
    QString path;
    QString message;
  } cases[] = {
      {"missing file", file("none.json"), "Could not open profile: No such file or directory"},
      {"a folder", root_.path(), "Could not open profile: Not a regular file"},
      {"not JSON", write("a.json", "{nope"), "Profile file is invalid"},
      {"an array", write("b.json", "[]"), "Profile file is invalid"},
      {"longer than the bound", write("c.json", tooLong), "Profile file is invalid"},
      {"other schema", writeJson("d.json", {{"schema", "kolo-dj-profile-v2"}, {"profile", QJsonObject{{"settings", settings}}}}),
       "Profile file uses an unsupported format"},
      {"profile an array", writeJson("e.json", {{"schema", "kolo-dj-profile-v1"}, {"profile", QJsonArray{1}}}),
       "Profile file is missing profile data"},
      {"media keys only", writeJson("f.json", profileFile({{"settings", QJsonObject{{"mediaFolder", "/m"}}}})),
       "Profile file is missing saved settings"},
  };
  for (const auto& c : cases) {
    const QVariantMap row = state_->preflightDJProfileImport(c.path);
    EXPECT_FALSE(row.value("valid").toBool()) << c.name;
    EXPECT_EQ(row.value("message").toString(), c.message) << c.name;
    EXPECT_EQ(row.size(), 2) << c.name;
    EXPECT_FALSE(state_->importDJProfile(c.path, true)) << c.name;
    EXPECT_EQ(status(), c.message) << c.name;
  }
  const QVariantMap refused = state_->preflightDJProfileImport(writeJson("g.json", profileFile({{"settings", bigFont}})));
  EXPECT_TRUE(refused.value("message").toString().contains("settings.applicationFontSize") ||
              refused.value("message").toString().contains("applicationFontSize"))
      << refused.value("message").toString().toStdString();
  EXPECT_EQ(access_->profiles().size(), 1) << "a failed import changes nothing";
}

TEST_F(ProfileFiles, VenuesAreCountedDroppedAndCut) {
  const QJsonObject settings = validSettings();
  QJsonArray venues{QJsonObject{{"id", "empty"}, {"name", "Gone"}, {"settings", QJsonObject()}}, 3};
  for (int i = 0; i < 101; ++i)
    venues.append(QJsonObject{{"id", QString::number(i)}, {"name", i == 0 ? QString("<b>\x01</b>") : QString()},
                              {"settings", QJsonObject{{"musicVolume", 0.5}}},
                              {"notes", QString(20000, 'n')}});
  const QString path = writeJson("v.json", profileFile({{"name", "Crew"}, {"settings", settings},
                                                         {"venues", venues}, {"defaultVenueId", "empty"}}));
  const QVariantMap row = state_->preflightDJProfileImport(path);
  ASSERT_TRUE(row.value("valid").toBool()) << row.value("message").toString().toStdString();
  EXPECT_EQ(row.value("venueCount").toInt(), 100);
  EXPECT_FALSE(row.value("canReplace").toBool());
  EXPECT_TRUE(row.value("canCreateNew").toBool());

  EXPECT_FALSE(state_->importDJProfile(path));
  EXPECT_EQ(status(), "Create or load your own profile before importing profile settings");
  ASSERT_TRUE(state_->importDJProfile(path, true, "\x01"));
  const QJsonObject imported = profileAt(1);
  const QJsonArray kept = imported.value("venues").toArray();
  ASSERT_EQ(kept.size(), 100);
  EXPECT_EQ(kept[0]["name"].toString(), "<b></b>") << "markup stays text";
  EXPECT_EQ(kept[1]["name"].toString(), "Venue 2") << "numbered among admitted venues";
  EXPECT_EQ(kept[0]["notes"].toString().size(), 16000);
  EXPECT_FALSE(imported.contains("defaultVenueId")) << "the default named a dropped venue";
  EXPECT_EQ(state_->activeDJVenueName(), "");
  EXPECT_EQ(imported.value("name").toString(), "Crew");
}

TEST_F(ProfileFiles, ImportOfAVenueShowKeepsTheRunningShowFirst) {
  state_->createDJProfile("Mine", "");
  startShow("Old", "Show");
  state_->createDJVenue(1, "Bar", "");
  state_->setDefaultDJVenue(1, 0, "");
  exportAndWait(1, file("bar.json"));
  ASSERT_EQ(status(), "Profile exported: bar.json");

  access_->setMediaIndexing(true);
  EXPECT_FALSE(state_->importDJProfile(file("bar.json"), true));
  EXPECT_EQ(status(), "Wait for the current media library operation before changing the event");
  EXPECT_EQ(access_->profiles().size(), 1) << "a refused import changes nothing";
  access_->setMediaIndexing(false);
  const int archives = int(QDir(root_.path() + "/recovery-archives").entryList({"recovery-*"}, QDir::Dirs).size());
  ASSERT_TRUE(state_->importDJProfile(file("bar.json"), true));
  EXPECT_EQ(QDir(root_.path() + "/recovery-archives").entryList({"recovery-*"}, QDir::Dirs).size(), archives + 1);
  EXPECT_EQ(singerNames(), (QStringList{"Old", "Show"}));
}

TEST_F(ProfileFiles, ReplaceKeepsIdNameAndPassword) {
  state_->createDJProfile("Mine", "pw");
  state_->createDJVenue(1, "Old Venue", "");
  const QJsonObject before = profileAt(1);
  const QString path = writeJson("r.json", profileFile({{"name", "Theirs"}, {"settings", validSettings()}}));
  ASSERT_TRUE(state_->importDJProfile(path));
  EXPECT_EQ(status(), "Profile imported: Mine");
  const QJsonObject after = profileAt(1);
  EXPECT_EQ(after.value("id"), before.value("id"));
  EXPECT_EQ(after.value("venues").toArray().size(), 0);
  EXPECT_TRUE(state_->djProfileRows().at(1).toMap().value("isProtected").toBool());
  EXPECT_EQ(state_->suggestedDJProfileImportName("mine"), "mine 2");
}

}  // namespace
}  // namespace kolo::qtquick
