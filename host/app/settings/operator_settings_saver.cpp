#include "settings/operator_settings_saver.h"

namespace kolo::qtquick {

OperatorSettingsSaver::OperatorSettingsSaver(OperatorSettingsSaveSource& source, StoreFactory openStore,
                                             std::chrono::milliseconds debounce)
    : source_(source), openStore_(std::move(openStore)) {
  if (!openStore_) openStore_ = [] { return std::make_unique<QSettings>(); };
  timer_.setSingleShot(true);
  timer_.setInterval(debounce);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { persistSettingsNow(); });
}

bool OperatorSettingsSaver::saveProfileSecurityStoreIfChanged(bool confirmed) {
  if (!source_.profileSecurityStoreAvailable()) return false;
  const QByteArray content = source_.profileSecurityStoreContent();
  if (!confirmed && securityContentWritten_ == content) return true;
  if (!source_.saveProfileSecurityStore()) return false;
  securityContentWritten_ = content;
  return true;
}

bool OperatorSettingsSaver::persistSettings(bool confirmed) {
  timer_.stop();
  const OperatorSettingsRecords records = source_.currentOperatorSettings();
  const std::unique_ptr<QSettings> store = openStore_();

  source_.saveAudienceSettings(*store);
  writeFillerSettings(*store, records.filler);
  writePlaybackSettings(*store, records.playback);
  source_.saveRecordingSettings(*store);
  writeInterfaceSettings(*store, records.interfaceSettings);
  writeLayoutSettings(*store, records.layout);
  writeAppearanceSettings(*store, records.appearance);
  // A locked security store empties the profiles in memory: writing that
  // list would wipe every saved profile.
  if (source_.profileSecurityStoreAvailable()) writeProfileList(*store, records.profiles);

  const bool securitySaved = saveProfileSecurityStoreIfChanged(confirmed);
  if (securitySaved) writeProfileSecurityFlag(*store);

  writeProfileSelectionSettings(*store, records.profileSelection);
  writeRemoteQueueSettings(*store, records.remoteQueue);
  writeMediaFolderSettings(*store, records.mediaFolders);
  writeEventSingerStates(*store, records.singerStates);
  writeShortcutSettings(*store, records.hotkeys);
  writeActionKeyAliases(*store, records.actionKeyAliases);

  // While a portable document is being applied it must not be rewritten, and
  // a confirmed save cannot vouch for it.
  const bool portableSaved =
      source_.applyingPortableSettings() ? !confirmed : source_.savePortableSettings(confirmed);

  bool storeWritten = true;
  if (confirmed) {
    store->sync();
    storeWritten = store->status() == QSettings::NoError;
  }
  return portableSaved && securitySaved && storeWritten;
}

void OperatorSettingsSaver::scheduleSettingsSave() { timer_.start(); }

void OperatorSettingsSaver::flushControlSettings() {
  if (!timer_.isActive()) return;
  timer_.stop();
  persistSettingsNow();
}

void OperatorSettingsSaver::persistShellLayout() {
  const std::unique_ptr<QSettings> store = openStore_();
  writeLayoutSettings(*store, source_.currentLayoutSettings());
}

}  // namespace kolo::qtquick
