// Reaches the operator state's settings records and portable-settings steps
// for the settings tests.
#pragma once

#include "operator_state/operator_state.h"

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  OperatorSettingsRecords& settings() { return state_.settings_; }
  void reloadPortableSettings() { state_.reloadPortableSettingsIfChanged(); }
  bool savePortableSettings(bool synchronous) { return state_.savePortableSettings(synchronous); }
  QString indexStatusText() const { return state_.libraryState_.indexStatusText; }
  int outstandingTasks() const { return state_.outstandingTasks_; }
  qint64 portableWrittenMs() const { return state_.portableWrittenMs_->load(); }
  uint64_t portableSaveGeneration() const { return state_.portableSaveCounter_->load(); }
  bool storeLyricChoiceAndSave(const QString& key, const std::optional<QJsonObject>& record) {
    return state_.storeLyricChoiceAndSave(key, record);
  }
  void applyRemoteSettings(const RemoteQueueSettings& record) { state_.applyRemoteSettings(record); }
  void applyPortableAudienceSettings(const AudienceSettings& record) { state_.applyPortableAudienceSettings(record); }
  AudienceSettings& audience() { return state_.audience_; }
  void setStartupProfileSelectionRequired(bool required) {
    state_.profiles_.startupProfileSelectionRequired = required;
  }
  void setStatus(const QString& text) { state_.status_.status = text; }
  void openStartupWindows() { state_.openStartupWindows(); }

 private:
  KoloQtQuickOperatorState& state_;
};

}  // namespace kolo::qtquick
