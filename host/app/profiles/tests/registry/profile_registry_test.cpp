// The DJ profile registry on a real operator state: create, save, rename,
// load and delete, their password and lock rules, and what is stored.
#include "../profiles_state_fixture.h"

#include <QJsonDocument>

namespace kolo::qtquick {
namespace {

using ProfileRegistry = ProfilesStateTest;

int rowCount(KoloQtQuickOperatorState& state) { return int(state.djProfileRows().size()); }

TEST_F(ProfileRegistry, CreateNamesSelectsAndStoresWithoutPasswordHash) {
  for (const char* name : {"A", "B", "C"}) state_->createDJProfile(name, "");
  const QJsonObject live = state_->currentProfileSettings();
  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  state_->createDJProfile(" \x01 ", "secret");
  EXPECT_EQ(status(), "Profile created: DJ Profile 4");
  EXPECT_EQ(changed.count(), 1);
  const QJsonObject entry = profileAt(4);
  EXPECT_EQ(entry.keys(), (QStringList{"id", "name", "settings", "venues"}));
  EXPECT_EQ(entry.value("settings").toObject(), live);
  EXPECT_EQ(state_->selectedDJProfileId(), entry.value("id").toString());
  EXPECT_EQ(state_->profileName(), "DJ Profile 4");
  EXPECT_EQ(state_->currentProfileSettings(), live) << "creating never applies settings";
  EXPECT_TRUE(state_->djProfileRows().at(4).toMap().value("isProtected").toBool());
  const QByteArray stored = QSettings().value("profiles/items").toByteArray();
  EXPECT_EQ(QJsonDocument::fromJson(stored).array().size(), 4);
  EXPECT_FALSE(stored.contains("passwordHash"));

  state_->createDJProfile(QString(100, 'n'), "");
  EXPECT_EQ(profileAt(5).value("name").toString(), QString(80, 'n'));
}

TEST_F(ProfileRegistry, FiftyProfilesIsTheLimit) {
  for (int i = 0; i < 50; ++i) access_->profiles().append(QJsonObject{{"id", QString::number(i + 1)}, {"name", "P"}, {"settings", QJsonObject{{"x", 1}}}});
  state_->createDJProfile("One more", "");
  EXPECT_EQ(status(), "Profile limit reached");
  state_->saveDJProfile(0, "One more", "", "");
  EXPECT_EQ(status(), "Profile limit reached");
  EXPECT_EQ(access_->profiles().size(), 50);
}

TEST_F(ProfileRegistry, PasswordsAskedAsTheOperationRequires) {
  state_->createDJProfile("Locked", "pw");
  state_->createDJProfile("Mine", "");  // selected from here on
  struct Step {
    const char* name;
    std::function<void()> run;
    QString expected;
  };
  const Step steps[] = {
      {"rename another needs its password", [&] { state_->renameDJProfile(1, "X", "wrong"); }, "Profile password is incorrect"},
      {"save another needs its password", [&] { state_->saveDJProfile(1, "X", "pw", "wrong"); }, "Profile password is incorrect"},
      {"load always needs it", [&] { state_->loadDJProfile(1, "wrong"); }, "Profile password is incorrect"},
      {"delete always needs it", [&] { state_->deleteDJProfile(1, ""); }, "Profile password is incorrect"},
      {"rename with it selects without applying", [&] { state_->renameDJProfile(1, "Renamed", "pw"); }, "Profile renamed: Renamed"},
      {"the selected one renames freely", [&] { state_->renameDJProfile(1, "Again", ""); }, "Profile renamed: Again"},
      {"saving with an empty new password unprotects", [&] { state_->saveDJProfile(1, "", "", ""); }, "Profile saved: Again"},
      {"now it loads without one", [&] { EXPECT_TRUE(state_->loadDJProfile(1, "")); }, "Profile loaded: Again"},
      {"row 0 cannot be renamed", [&] { state_->renameDJProfile(0, "X", ""); }, "Default profile cannot be renamed"},
      {"nor a row past the end", [&] { state_->renameDJProfile(9, "X", ""); }, "Default profile cannot be renamed"},
  };
  for (const Step& step : steps) {
    step.run();
    EXPECT_EQ(status(), step.expected) << step.name;
  }
  EXPECT_FALSE(state_->djProfileRows().at(1).toMap().value("isProtected").toBool());
}

TEST_F(ProfileRegistry, LoadAndDeleteMoveTheSelection) {
  state_->createDJProfile("Mine", "");
  state_->setProperty("accentColor", "#123456");
  state_->saveDJProfile(1, "", "", "");
  ASSERT_TRUE(state_->loadDJProfile(0, ""));
  EXPECT_EQ(status(), "Profile loaded: Default");
  EXPECT_EQ(state_->selectedDJProfileId(), "default");
  EXPECT_EQ(state_->currentProfileSettings().value("accentColor"), state_->defaultDJProfileSettings().value("accentColor"));
  ASSERT_TRUE(state_->loadDJProfile(1, ""));
  EXPECT_EQ(state_->accentColor(), "#123456");

  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  EXPECT_FALSE(state_->loadDJProfile(5, ""));
  state_->deleteDJProfile(0, "");
  state_->saveDJProfile(7, "x", "", "");
  EXPECT_EQ(changed.count(), 0) << "refusals without a text say nothing";

  state_->deleteDJProfile(1, "");
  EXPECT_EQ(status(), "Profile deleted: Mine");
  EXPECT_EQ(state_->selectedDJProfileId(), "default");
  EXPECT_EQ(state_->profileName(), "Default");
  EXPECT_EQ(state_->accentColor(), "#123456") << "deleting applies nothing";
  EXPECT_EQ(rowCount(*state_), 1);
}

TEST_F(ProfileRegistry, LockedStoreRefusesEverythingAndHidesProfiles) {
  state_->createDJProfile("Mine", "");
  restartWithMissingSecurityStore();
  ASSERT_TRUE(state_->profileSecurityLocked());
  const QString lock = state_->profileSecurityStatus();
  ASSERT_FALSE(lock.isEmpty());
  EXPECT_EQ(rowCount(*state_), 1);
  state_->createDJProfile("New", "");
  EXPECT_EQ(status(), lock);
  EXPECT_FALSE(state_->loadDJProfile(0, ""));
  EXPECT_EQ(status(), lock);
  EXPECT_FALSE(state_->importDJProfile("/nonexistent", true));
  EXPECT_EQ(status(), lock);
  EXPECT_TRUE(state_->startupProfileSelectionRequired());
  state_->completeStartupProfileSelection();
  EXPECT_TRUE(state_->startupProfileSelectionRequired());
  EXPECT_EQ(QJsonDocument::fromJson(QSettings().value("profiles/items").toByteArray()).array().size(), 1)
      << "the stored list is left as it was";
}

TEST_F(ProfileRegistry, StartupSelectionOfAGoneProfileBecomesDefault) {
  state_->createDJProfile("Mine", "");
  QSettings().setValue("profiles/selectedId", "gone");
  makeState();
  EXPECT_EQ(state_->selectedDJProfileId(), "default");
}

TEST_F(ProfileRegistry, NameAndChooserWritersReportOnlyChanges) {
  state_->setProfileName("  ");
  EXPECT_EQ(state_->profileName(), "Default");
  state_->setProfileName(" Night ");
  EXPECT_EQ(status(), "Profile set to Night");
  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  state_->setProfileName("Night");
  state_->setShowProfileChooserAtStartup(state_->showProfileChooserAtStartup());
  EXPECT_EQ(changed.count(), 0);
  state_->setShowProfileChooserAtStartup(false);
  EXPECT_EQ(status(), "Profile chooser hidden at startup");
  EXPECT_FALSE(state_->startupProfileSelectionRequired());
}

}  // namespace
}  // namespace kolo::qtquick

namespace kolo::qtquick {
namespace {

using StoredProfileItems = ProfilesStateTest;

TEST_F(StoredProfileItems, BadStoredListsAreReadSafely) {
  const auto entry = [](const QString& id, const QJsonValue& hash = QJsonValue()) {
    QJsonObject profile{{"id", id}, {"name", "P " + id}, {"settings", QJsonObject{{"x", 1}}}};
    if (!hash.isUndefined() && !hash.isNull()) profile.insert("passwordHash", hash);
    return profile;
  };
  QJsonArray sixty;
  for (int i = 0; i < 60; ++i) sixty.append(entry(QString::number(i)));
  const struct {
    const char* name;
    QByteArray stored;
    QStringList ids;
  } cases[] = {
      {"not JSON", "{nope", {}},
      {"an object", R"({"id":"a","settings":{}})", {}},
      {"sixty entries keep fifty", QJsonDocument(sixty).toJson(), [] {
         QStringList ids;
         for (int i = 0; i < 50; ++i) ids.append(QString::number(i));
         return ids;
       }()},
      {"the default id and a missing settings object are dropped",
       QJsonDocument(QJsonArray{entry("default"), QJsonObject{{"id", "b"}}, entry("c")}).toJson(), {"c"}},
      {"a taken id is dropped", QJsonDocument(QJsonArray{entry("a", QString(64, 'a')), entry("a"), entry("b")}).toJson(),
       {"a", "b"}},
      {"reading stops at the first element that is not an object",
       QJsonDocument(QJsonArray{entry("a"), 5, entry("b")}).toJson(), {"a"}},
  };
  for (const auto& c : cases) {
    access_.reset();
    state_.reset();
    QSettings().setValue("profiles/items", c.stored);
    makeState();
    QStringList ids;
    for (const QJsonValue& profile : access_->profiles()) ids.append(profile["id"].toString());
    EXPECT_EQ(ids, c.ids) << c.name;
  }

  // A legacy digest becomes a password; 63 digits is no digest and no password.
  access_.reset();
  state_.reset();
  QFile::remove(profileSecurityPath());
  QSettings().remove("profiles/securityStoreInitialized");
  QSettings().setValue("profiles/items",
                       QJsonDocument(QJsonArray{entry("a", QString(64, 'A')), entry("b", QString(63, 'b'))}).toJson());
  makeState();
  EXPECT_TRUE(state_->djProfileRows().at(1).toMap().value("isProtected").toBool());
  EXPECT_FALSE(state_->djProfileRows().at(2).toMap().value("isProtected").toBool());
  for (const QJsonValue& profile : access_->profiles()) EXPECT_FALSE(profile.toObject().contains("passwordHash"));
}

}  // namespace
}  // namespace kolo::qtquick
