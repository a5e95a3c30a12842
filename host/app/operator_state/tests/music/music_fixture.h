// Shared by the music tests: private access to the operator state and an
// isolated state over three small music files.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "operator_state/operator_state.h"

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void setTracks(const QStringList& tracks) { state_.settings_.filler.fillerTracks = tracks; }
  void resetPlaylists(const QStringList& tracks) {
    setTracks(tracks);
    state_.settings_.filler.fillerPlaylists = {{QStringLiteral("Default"), tracks}};
    state_.settings_.filler.fillerPlaylistName = QStringLiteral("Default");
    state_.settings_.filler.fillerDeckAConsumedTracks.clear();
    state_.settings_.filler.fillerDeckBConsumedTracks.clear();
    state_.settings_.filler.fillerMode = QStringLiteral("off");
    setDecks(-1, -1);
  }
  void setDecks(int a, int b) {
    state_.settings_.filler.fillerDeckAIndex = a;
    state_.music_.fillerDeckBIndex = b;
  }
  void setTrackBehavior(const QString& behavior) { state_.settings_.filler.fillerTrackBehavior = behavior; }
  const QSet<QString>& consumedA() const { return state_.settings_.filler.fillerDeckAConsumedTracks; }
  void setConsumed(bool deckA, const QSet<QString>& tracks) {
    (deckA ? state_.settings_.filler.fillerDeckAConsumedTracks : state_.settings_.filler.fillerDeckBConsumedTracks) =
        tracks;
  }
  void setStatuses(const QString& a, const QString& b) {
    state_.music_.fillerDeckAStatus = a;
    state_.music_.fillerDeckBStatus = b;
  }
  QVariantAnimation* crossfade() { return state_.crossfade_; }
  void reportError(bool deckA, const QString& message) { state_.reportFillerError(deckA, message); }
  const kolo::queue::PreloadCache& cache() const { return state_.fillerPreloads_.cache; }
  const FillerPreloadState& preloads() const { return state_.fillerPreloads_; }
  void setClock(std::function<qint64()> now) { state_.fillerPreloads_.now = std::move(now); }
  void schedulePreloads() { state_.scheduleFillerMediaPreloads(); }

 private:
  KoloQtQuickOperatorState& state_;
};

class MusicFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root_.filePath(QStringLiteral("config")));
    QCoreApplication::setOrganizationName(QStringLiteral("KoloTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Music%1").arg(++serial_));
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.filePath(QStringLiteral("data")).toUtf8());
    QDir().mkpath(folder());
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) tracks_.append(write(QLatin1String(name)));
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    access_ = std::make_unique<OperatorStateTestAccess>(*state_);
    access_->resetPlaylists(tracks_);
  }
  void TearDown() override {
    access_.reset();
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  QString folder() const { return root_.filePath(QStringLiteral("music")); }
  QString write(const QString& name) {
    const QString path = QDir(folder()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'm'));
    return path;
  }
  QString status() const { return state_->property("status").toString(); }

  QTemporaryDir root_;
  QStringList tracks_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  std::unique_ptr<OperatorStateTestAccess> access_;
  static inline int serial_ = 0;
};

}  // namespace kolo::qtquick
