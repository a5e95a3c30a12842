// A fresh operator state on a real core, in a data root and security store
// of its own, for the profile, venue and profile file tests.
#pragma once

#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "startup/settings_paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  QJsonArray& profiles() { return state_.settings_.profiles; }
  ProfileSelectionSettings& selection() { return state_.settings_.profileSelection; }
  OperatorSettingsRecords& settings() { return state_.settings_; }
  QJsonObject captureVenueSnapshot() const { return state_.captureVenueSnapshot(); }
  void applyVenueRepository(const QJsonObject& repository) { state_.applyVenueRepository(repository); }
  void selectSinger(int id) { state_.selectSingerById(id); }
  int selectedSingerId() const { return state_.selectedSingerId(); }
  bool canUndo() const { return !state_.edits_.undoSteps.isEmpty(); }
  void deleteSinger(int index) { state_.deleteSinger(index); }
  void setMediaIndexing(bool on) { state_.libraryState_.mediaIndexing = on; }

 private:
  KoloQtQuickOperatorState& state_;
};

class ProfilesStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    // A settings file under a named organisation, so confirmed saves can be confirmed.
    QCoreApplication::setOrganizationName(QStringLiteral("KoloTest"));
    QSettings().clear();
    QFile::remove(profileSecurityPath());
    makeState();
  }
  void makeState() {
    access_.reset();
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    access_ = std::make_unique<OperatorStateTestAccess>(*state_);
  }
  // An initialised store whose file is gone keeps every profile locked.
  void restartWithMissingSecurityStore() {
    access_.reset();
    state_.reset();
    QSettings().setValue(QStringLiteral("profiles/securityStoreInitialized"), true);
    QFile::remove(profileSecurityPath());
    makeState();
  }
  void TearDown() override {
    access_.reset();
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  kolo_core* core() const { return state_->coreHandle(); }
  int addSong(const QString& title) {
    const QByteArray path = QStringLiteral("/media/%1.mp3").arg(title).toUtf8();
    return kolo_core_add_song(core(), path.constData(), title.toUtf8().constData(), "Artist", "mp3");
  }
  int addSinger(const QString& name) { return kolo_core_add_singer(core(), name.toUtf8().constData()); }
  // A show: two singers, a queued song each, one performed song.
  void startShow(const QString& first = QStringLiteral("Ann"), const QString& second = QStringLiteral("Bo")) {
    const int song = addSong(QStringLiteral("Song"));
    const int a = addSinger(first);
    const int b = addSinger(second);
    kolo_core_enqueue_for_singer(core(), song, a);
    kolo_core_enqueue_for_singer(core(), song, b);
    const QByteArray name = first.toUtf8();
    kolo_core_append_history_entry(core(), "/media/Song.mp3", "Song", "Artist", a, name.constData(), 1700000000.25);
  }
  QStringList singerNames() const {
    QStringList names;
    for (int i = 0; i < kolo_core_singer_count(core()); ++i)
      names.append(QString::fromUtf8(kolo_core_singer_name(core(), i)));
    return names;
  }
  QJsonObject profileAt(int row) const { return access_->profiles().at(row - 1).toObject(); }
  QString status() const { return state_->property("status").toString(); }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  std::unique_ptr<OperatorStateTestAccess> access_;
};

}  // namespace kolo::qtquick
