// The portable settings document of the operator state: read at start-up,
// reloaded when edited outside the program, merged into on every save.
#include "operator_state/operator_state.h"

#include "audience/audience_storage.h"
#include "operator_state/background_work.h"
#include "portable_settings/portable_appearance.h"
#include "portable_settings/portable_filler.h"
#include "portable_settings/portable_media.h"
#include "portable_settings/portable_playback.h"
#include "portable_settings/portable_sections.h"
#include "portable_settings/portable_settings_document.h"
#include "recording/recording_controller.h"
#include "settings/lyric_choice_records.h"
#include "settings/settings_values.h"
#include "startup/settings_paths.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace kolo::qtquick {
namespace {

QVariantMap writeResultMap(const PortableWriteResult& result) {
  if (!result.ok) return {{QStringLiteral("ok"), false}};
  return {{QStringLiteral("ok"), true}, {QStringLiteral("modified"), result.modifiedMs}};
}

}  // namespace

bool KoloQtQuickOperatorState::loadPortableSettingsAtStartup() {
  const std::optional<PortableSettingsFile> file = readPortableSettingsDocument(portableSettingsPath());
  if (!file) return false;
  applyPortableSettingsSections(file->document, portablePlatformKey());
  portableModifiedMs_ = file->modifiedMs;
  return true;
}

void KoloQtQuickOperatorState::applyPortableSettingsSections(const QJsonObject& document,
                                                             const QString& platformKey) {
  {
    // A refused object keeps the stored choices; the rest still applies.
    QSettings store;
    applyLyricSelections(store, document.value(QLatin1String("lyricSelections")));
    lyricSelectionsCache_.reset();
  }
  const KoloPortableSettingsSections sections = portableSettingsSections(document);
  settings_.mediaFolders = readPortableMediaFolders(sections.media, platformKey, settings_.mediaFolders);
  settings_.interfaceSettings = readPortableInterfaceSettings(document, settings_.interfaceSettings,
                                                              static_cast<int>(QGuiApplication::screens().size()));
  settings_.layout = readPortableLayoutSettings(sections.application, sections.media, sections.search,
                                                sections.diagnostics, sections.statistics, settings_.layout);
  settings_.appearance =
      readPortableAppearanceSettings(sections.appearance, settings_.appearance, catalogueAppearanceChoices());
  settings_.playback = readPortablePlaybackSettings(sections.playback, sections.audio, settings_.playback);
  setCoreMusicVolume(settings_.playback.musicVolume);
  recordingSettingsFromJson(recording_->settings(), sections.recording, platformKey, passesPortablePathTest);
  applyRemoteSettings(readPortableRemoteSettings(sections.remote, settings_.remoteQueue));
  PlaybackSettings& playback = settings_.playback;
  const PortableFillerSettings music = readPortableFillerSettings(
      sections.filler, platformKey,
      {settings_.filler, playback.fillerDeckAEqualizerGains, playback.fillerDeckBEqualizerGains});
  applyFillerSettings(music.filler);
  playback.fillerDeckAEqualizerGains = music.deckAEqualizerGains;
  playback.fillerDeckBEqualizerGains = music.deckBEqualizerGains;
  music_.fillerDeckBIndex = nextAvailableFillerTrackIndex(
      settings_.filler.fillerTracks, settings_.filler.fillerDeckBConsumedTracks, settings_.filler.fillerDeckAIndex);
  if (const QJsonValue audience = document.value(QLatin1String("audience")); audience.isObject())
    applyPortableAudienceSettings(
        audienceSettingsFromJson(audience.toObject(), platformKey, audienceSettingsSnapshot(), passesPortablePathTest));
}

QJsonObject KoloQtQuickOperatorState::portableSettingsDocument() const {
  QJsonObject media = mediaFoldersToJson(settings_.mediaFolders, portablePlatformKey());
  QJsonObject application = applicationSettingsToJson(settings_.interfaceSettings);
  const auto extend = [](QJsonObject& section, const QJsonObject& more) {
    for (auto member = more.begin(); member != more.end(); ++member) section.insert(member.key(), member.value());
  };
  extend(media, mediaStartupFlagsToJson(settings_.layout));
  extend(application, applicationFlagsToJson(settings_.layout));
  if (!lyricSelectionsCache_) {
    QSettings store;
    lyricSelectionsCache_ = lyricSelectionsJson(store);
  }
  return {{QStringLiteral("version"), 1},
          {QStringLiteral("lyricSelections"), *lyricSelectionsCache_},
          {QStringLiteral("recording"), recordingSettingsToJson(recording_->settings(), portablePlatformKey())},
          {QStringLiteral("media"), media},
          {QStringLiteral("application"), application},
          {QStringLiteral("interface"), interfaceSettingsToJson(settings_.interfaceSettings)},
          {QStringLiteral("appearance"), appearanceSettingsToJson(settings_.appearance)},
          {QStringLiteral("statistics"), statisticsSettingsToJson(settings_.layout)},
          {QStringLiteral("playback"), playbackSettingsToJson(settings_.playback)},
          {QStringLiteral("audio"), audioSettingsToJson(settings_.playback)},
          {QStringLiteral("search"), searchSettingsToJson(settings_.layout)},
          {QStringLiteral("diagnostics"), diagnosticsSettingsToJson(settings_.layout)},
          {QStringLiteral("remote"), remoteQueueSettingsToJson(settings_.remoteQueue)},
          {QStringLiteral("audience"), audienceSettingsToJson(audienceSettingsSnapshot(), portablePlatformKey())},
          {QStringLiteral("filler"),
           fillerSettingsToJson({settings_.filler, settings_.playback.fillerDeckAEqualizerGains,
                                 settings_.playback.fillerDeckBEqualizerGains},
                                portablePlatformKey())}};
}

bool KoloQtQuickOperatorState::savePortableSettings(bool synchronous) {
  const QString path = portableSettingsPath();
  if (path.isEmpty()) return false;
  QJsonObject document = portableSettingsDocument();
  // Refused before the generation moves, so a queued save is not cancelled
  // by one that never writes.
  const qsizetype size = QJsonDocument(document).toJson(QJsonDocument::Indented).size();
  if (size == 0 || size > static_cast<qsizetype>(kolo_settings_file_max_bytes())) return false;
  const PortableSettingsSave save{
      portableSaveCounter_, ++*portableSaveCounter_,
      [path, document = std::move(document), written = portableWrittenMs_] {
        return writeResultMap(writePortableSettingsDocument(path, document, written.get()));
      }};
  if (synchronous || shuttingDown_.load()) {
    const QVariantMap result = runPortableSettingsSave(save);
    finishPortableSettingsSave(result);
    return result.value(QStringLiteral("ok")).toBool();
  }
  // Only the newest save may move the known file time.
  runMediaCheck([save] { return runPortableSettingsSave(save); },
                [this, generation = save.generation](const QVariantMap& result) {
                  if (portableSaveCounter_->load() == generation) finishPortableSettingsSave(result);
                },
                KoloMediaWorkQueue::GeneralLane);
  return true;
}

bool KoloQtQuickOperatorState::storeLyricChoiceAndSave(const QString& key,
                                                       const std::optional<QJsonObject>& record) {
  QSettings store;
  const bool stored = storeEmbeddedLyricChoice(store, key, record, [this] {
    lyricSelectionsCache_.reset();
    return savePortableSettings(true);
  });
  // A refused save has put the previous choice back.
  lyricSelectionsCache_.reset();
  return stored;
}

void KoloQtQuickOperatorState::finishPortableSettingsSave(const QVariantMap& result) {
  if (result.value(QStringLiteral("ok")).toBool()) {
    portableModifiedMs_ = result.value(QStringLiteral("modified")).toLongLong();
  }
}

void KoloQtQuickOperatorState::reloadPortableSettingsIfChanged() {
  if (settingsReloadGuard_) return;
  const QString path = portableSettingsPath();
  const qint64 modified = portableSettingsModifiedMs(path);
  if (modified < 0 && !QFileInfo::exists(path)) {
    savePortableSettings(false);
    return;
  }
  // The writer's own time counts even before its completion has run here.
  if (modified < 0 || modified == portableModifiedMs_ || modified == portableWrittenMs_->load()) return;

  const QString mediaFolder = settings_.mediaFolders.mediaFolder;
  const int wordLimit = settings_.layout.commonSearchCacheWordLimit;
  const RemoteQueueSettings remote = settings_.remoteQueue;
  settingsReloadGuard_ = true;
  const bool loaded = loadPortableSettingsAtStartup();
  if (loaded) persistSettingsNow();
  settingsReloadGuard_ = false;

  if (!loaded) {
    // A broken file is reported once, not on every tick until it is fixed.
    if (portableFailureReportedMs_ != modified) {
      portableFailureReportedMs_ = modified;
      setStatusText(QStringLiteral("Portable settings could not be reloaded"));
    }
    return;
  }
  portableFailureReportedMs_ = -1;

  QFont font = QGuiApplication::font();
  font.setPixelSize(settings_.interfaceSettings.applicationFontSize);
  QGuiApplication::setFont(font);
  applyEqualizerRouting();
  refreshAudioOutputDevices();
  const RemoteQueueSettings& now = settings_.remoteQueue;
  if (now.remoteQueueEnabled != remote.remoteQueueEnabled || now.remoteQueuePort != remote.remoteQueuePort ||
      now.remoteAccess != remote.remoteAccess) {
    if (now.remoteQueueEnabled) {
      startRemoteQueue();
    } else {
      stopRemoteQueue();
    }
  }
  refreshMediaLocationState();
  const QString& folder = settings_.mediaFolders.mediaFolder;
  if (folder == mediaFolder || folder.isEmpty()) {
    if (settings_.layout.commonSearchCacheWordLimit != wordLimit) {
      QTimer::singleShot(0, this, [this] { rebuildCommonSearchCache(); });
    }
  } else {
    libraryState_.indexStatusText = QStringLiteral("Folders changed. Choose Rebuild Library to update the saved cache.");
  }
  setStatusText(QStringLiteral("Portable settings reloaded"));
}

}  // namespace kolo::qtquick
