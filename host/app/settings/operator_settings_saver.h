// Saving the operator's settings: what one save writes and in which order,
// the 350 ms debounce of dragged controls, and the profile security store
// written only when its content changed.
#pragma once

#include "settings/operator_settings_records.h"

#include <QByteArray>
#include <QSettings>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kolo::qtquick {

// The operator state's side of a save.
class OperatorSettingsSaveSource {
 public:
  virtual ~OperatorSettingsSaveSource() = default;
  // A snapshot of every section the operator state keeps.
  virtual OperatorSettingsRecords currentOperatorSettings() const = 0;
  virtual LayoutSettings currentLayoutSettings() const = 0;
  virtual void saveAudienceSettings(QSettings& store) = 0;
  virtual void saveRecordingSettings(QSettings& store) = 0;
  // False while the store was missing or unreadable at start-up.
  virtual bool profileSecurityStoreAvailable() const = 0;
  // What the store would hold now, to tell whether it needs writing.
  virtual QByteArray profileSecurityStoreContent() const = 0;
  virtual bool saveProfileSecurityStore() = 0;
  virtual bool applyingPortableSettings() const = 0;
  virtual bool savePortableSettings(bool confirmed) = 0;
};

class OperatorSettingsSaver {
 public:
  using StoreFactory = std::function<std::unique_ptr<QSettings>()>;
  static constexpr std::chrono::milliseconds debounceInterval{350};

  // Without a factory each save opens a default-constructed QSettings.
  explicit OperatorSettingsSaver(OperatorSettingsSaveSource& source, StoreFactory openStore = {},
                                 std::chrono::milliseconds debounce = debounceInterval);
  OperatorSettingsSaver(const OperatorSettingsSaver&) = delete;
  OperatorSettingsSaver& operator=(const OperatorSettingsSaver&) = delete;

  // One whole save; a confirmed one flushes the store and reports whether
  // the store, the security store and the portable document were all written.
  bool persistSettings(bool confirmed);
  void persistSettingsNow() { persistSettings(false); }
  // Saves once the debounce interval has passed without another request.
  void scheduleSettingsSave();
  bool saveScheduled() const { return timer_.isActive(); }
  // Runs a pending debounced save now; nothing when none is pending.
  void flushControlSettings();
  // The layout section alone, without the portable document.
  void persistShellLayout();
  // The security store content the load found on disk, so that an unchanged
  // store is not rewritten by the first save.
  void profileSecurityStoreWritten(const QByteArray& content) { securityContentWritten_ = content; }

 private:
  bool saveProfileSecurityStoreIfChanged(bool confirmed);

  OperatorSettingsSaveSource& source_;
  StoreFactory openStore_;
  QTimer timer_;
  std::optional<QByteArray> securityContentWritten_;
};

}  // namespace kolo::qtquick
