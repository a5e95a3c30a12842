// Reaches the operator state's saving members for the event recovery tests,
// in a data root of their own.
#pragma once

#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  void save(bool automatic) {
    state_.session_.autosaving = automatic;
    state_.saveEventRecovery();
    state_.session_.autosaving = false;
  }
  void apply(const KoloRecoveryWriter::Result& result) { state_.applyRecoveryWriteResult(result); }
  bool refresh(bool strict) { return state_.refreshRecoveryWriterStatus(strict); }
  void setStatus(const QString& text) { state_.status_.status = text; }
  void setProtected(bool on) { state_.session_.recoveryProtected = on; }
  RecoverySaveState& saveState() { return state_.recoverySave_; }
  QTimer* autosaveTimer() { return state_.recoveryAutosaveTimer_; }
  KoloRecoveryWriter* writer() { return state_.recoveryWriter_.get(); }
  QString singerState(int id) const { return state_.settings_.singerStates.value(id); }
  void setSingerState(int id, const QString& state) { state_.settings_.singerStates.insert(id, state); }
  void setQueuedAt(int entryId, qint64 at) { state_.edits_.queuedAtTimes.insert(entryId, at); }

 private:
  KoloQtQuickOperatorState& state_;
};

class RecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    QSettings().clear();
    start();
  }
  void TearDown() override {
    stop();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  void start() {
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    access_ = std::make_unique<OperatorStateTestAccess>(*state_);
  }
  void stop() {
    access_.reset();
    state_.reset();
  }

  kolo_core* core() const { return state_->coreHandle(); }
  QString recoveryFile() const { return root_.filePath("event-recovery.json"); }
  QJsonObject saved() const {
    QFile file(recoveryFile());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
  }
  template <class Condition>
  static bool processEventsUntil(Condition done, int limitMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > limitMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  std::unique_ptr<OperatorStateTestAccess> access_;
};

}  // namespace kolo::qtquick
