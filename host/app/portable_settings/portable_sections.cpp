#include "portable_settings/portable_sections.h"

#include "portable_settings/portable_values.h"

#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QJsonValue>

#include <algorithm>
#include <array>

namespace kolo::qtquick {
namespace {

QString readLabelMode(const QJsonObject& section, QLatin1StringView key, const QString& current) {
  const QJsonValue value = section.value(key);
  return value.isString() ? labelRule(value.toString()) : current;
}

struct LabelArea {
  QLatin1StringView key;
  QString InterfaceSettings::*mode;
};
const std::array<LabelArea, 5> labelAreas{{
    {QLatin1StringView("toolbar"), &InterfaceSettings::toolbarCommandLabelMode},
    {QLatin1StringView("singers"), &InterfaceSettings::singerCommandLabelMode},
    {QLatin1StringView("playback"), &InterfaceSettings::playbackCommandLabelMode},
    {QLatin1StringView("filler"), &InterfaceSettings::fillerCommandLabelMode},
    {QLatin1StringView("library"), &InterfaceSettings::libraryCommandLabelMode},
}};

}  // namespace

KoloPortableSettingsSections portableSettingsSections(const QJsonObject& document) {
  const auto section = [&document](const char* name) { return document.value(QLatin1StringView(name)).toObject(); };
  return {section("media"),       section("application"), section("appearance"), section("playback"),
          section("search"),      section("audio"),       section("diagnostics"), section("recording"),
          section("remote"),      section("audience"),    section("filler"),      section("statistics")};
}

InterfaceSettings readPortableInterfaceSettings(const QJsonObject& document, const InterfaceSettings& current,
                                                int screenCount) {
  const QJsonObject application = document.value(QLatin1StringView("application")).toObject();
  const QJsonObject interfaceSection = document.value(QLatin1StringView("interface")).toObject();
  InterfaceSettings read = current;
  if (const auto size = portableInteger(application, QLatin1StringView("fontSize"))) {
    read.applicationFontSize = kolo_settings_clamp_application_font_size(*size);
  }
  const QJsonValue openMode = application.value(QLatin1StringView("windowOpenMode"));
  if (openMode.isString()) {
    read.operatorWindowOpenMode = openMode.toString().trimmed() == QLatin1String("fullscreen")
                                      ? QStringLiteral("fullscreen")
                                      : QStringLiteral("maximized");
  }
  read.dialogScreenIndex = readPortableInteger(application, QLatin1StringView("dialogScreenIndex"), current.dialogScreenIndex,
                                       -1, std::max(screenCount - 1, -1));
  // Read whatever it holds: anything but an object marks no window.
  read.startupOpenWindows =
      startupOpenWindowFlags(application.value(QLatin1StringView("startupOpenWindows")).toObject().toVariantMap());
  read.commandLabelMode = readLabelMode(application, QLatin1StringView("commandLabels"), current.commandLabelMode);
  const QJsonObject areas = application.value(QLatin1StringView("commandLabelAreas")).toObject();
  for (const LabelArea& area : labelAreas) read.*area.mode = readLabelMode(areas, area.key, read.commandLabelMode);

  read.interfacePanelControlFontSize = readPortableInteger(interfaceSection, QLatin1StringView("panelControlFontSize"),
                                                   current.interfacePanelControlFontSize, 10, 32);
  read.interfaceCompactControlFontSize = readPortableInteger(interfaceSection, QLatin1StringView("compactControlFontSize"),
                                                     current.interfaceCompactControlFontSize, 10, 32);
  read.interfaceControlHeight =
      readPortableInteger(interfaceSection, QLatin1StringView("controlHeight"), current.interfaceControlHeight, 24, 72);
  if (const auto widthScale = portableNumber(interfaceSection, QLatin1StringView("controlWidthScale"))) {
    read.interfaceControlWidthScale = std::clamp(*widthScale, 0.75, 2.0);
  }
  return read;
}

LayoutSettings readPortableLayoutSettings(const QJsonObject& application, const QJsonObject& media,
                                          const QJsonObject& search, const QJsonObject& diagnostics,
                                          const QJsonObject& statistics, const LayoutSettings& current) {
  LayoutSettings read = current;
  read.showAreaLabels = readPortableSwitch(application, QLatin1StringView("showAreaLabels"), current.showAreaLabels);
  read.functionKeyHotbarVisibleAtStartup = readPortableSwitch(application, QLatin1StringView("functionKeyHotbarVisibleAtStartup"),
                                                      current.functionKeyHotbarVisibleAtStartup);
  read.diagnosticsEnabled = readPortableSwitch(application, QLatin1StringView("diagnosticsEnabled"), current.diagnosticsEnabled);
  read.fullMediaRefreshAtStartup =
      readPortableSwitch(media, QLatin1StringView("fullRefreshAtStartup"), current.fullMediaRefreshAtStartup);
  read.skipStartupMediaIndex = readPortableSwitch(media, QLatin1StringView("skipStartupMediaIndex"), current.skipStartupMediaIndex);
  read.commonSearchCacheWordLimit =
      readPortableInteger(search, QLatin1StringView("commonFilenameWords"), current.commonSearchCacheWordLimit,
                  kolo_common_cache_min_entries(), kolo_common_cache_max_entries());
  read.diagnosticCrashDumpsEnabled =
      readPortableSwitch(diagnostics, QLatin1StringView("crashDumpsEnabled"), current.diagnosticCrashDumpsEnabled);
  read.diagnosticCapabilitiesAtStartup =
      readPortableSwitch(diagnostics, QLatin1StringView("capabilitiesAtStartup"), current.diagnosticCapabilitiesAtStartup);
  read.debuggingMode = readPortableSwitch(diagnostics, QLatin1StringView("debuggingMode"), current.debuggingMode);
  read.statisticsPersistenceEnabled =
      readPortableSwitch(statistics, QLatin1StringView("persistenceEnabled"), current.statisticsPersistenceEnabled);
  read.statisticsSaveSingers = readPortableSwitch(statistics, QLatin1StringView("saveSingers"), current.statisticsSaveSingers);
  read.statisticsSaveSongs = readPortableSwitch(statistics, QLatin1StringView("saveSongs"), current.statisticsSaveSongs);
  read.statisticsSaveArtists = readPortableSwitch(statistics, QLatin1StringView("saveArtists"), current.statisticsSaveArtists);
  if (const auto limit = portableInteger(statistics, QLatin1StringView("snapshotLimit"))) {
    read.statisticsSnapshotLimit = kolo_settings_clamp_statistics_snapshot_limit(*limit);
  }
  return read;
}

RemoteQueueSettings readPortableRemoteSettings(const QJsonObject& remote, const RemoteQueueSettings& current) {
  RemoteQueueSettings read = current;
  read.remoteQueueEnabled = readPortableSwitch(remote, QLatin1StringView("enabled"), current.remoteQueueEnabled);
  if (const auto port = portableInteger(remote, QLatin1StringView("port"))) {
    read.remoteQueuePort = kolo_settings_clamp_remote_queue_port(*port);
  }
  // The preferences are replaced as a whole or not at all.
  const QJsonValue access = remote.value(QLatin1StringView("access"));
  if (access.isObject()) read.remoteAccess = access.toObject();
  return read;
}

QJsonObject mediaStartupFlagsToJson(const LayoutSettings& layout) {
  return {{QStringLiteral("fullRefreshAtStartup"), layout.fullMediaRefreshAtStartup},
          {QStringLiteral("skipStartupMediaIndex"), layout.skipStartupMediaIndex}};
}

QJsonObject applicationSettingsToJson(const InterfaceSettings& settings) {
  QJsonObject areas;
  for (const LabelArea& area : labelAreas) areas.insert(QString(area.key), settings.*area.mode);
  return {{QStringLiteral("fontSize"), settings.applicationFontSize},
          {QStringLiteral("windowOpenMode"), settings.operatorWindowOpenMode},
          {QStringLiteral("dialogScreenIndex"), settings.dialogScreenIndex},
          {QStringLiteral("startupOpenWindows"), QJsonObject::fromVariantMap(settings.startupOpenWindows)},
          {QStringLiteral("commandLabels"), settings.commandLabelMode},
          {QStringLiteral("commandLabelAreas"), areas}};
}

QJsonObject applicationFlagsToJson(const LayoutSettings& layout) {
  return {{QStringLiteral("showAreaLabels"), layout.showAreaLabels},
          {QStringLiteral("functionKeyHotbarVisibleAtStartup"), layout.functionKeyHotbarVisibleAtStartup},
          {QStringLiteral("diagnosticsEnabled"), layout.diagnosticsEnabled}};
}

QJsonObject interfaceSettingsToJson(const InterfaceSettings& settings) {
  return {{QStringLiteral("panelControlFontSize"), settings.interfacePanelControlFontSize},
          {QStringLiteral("compactControlFontSize"), settings.interfaceCompactControlFontSize},
          {QStringLiteral("controlHeight"), settings.interfaceControlHeight},
          {QStringLiteral("controlWidthScale"), settings.interfaceControlWidthScale}};
}

QJsonObject statisticsSettingsToJson(const LayoutSettings& layout) {
  return {{QStringLiteral("persistenceEnabled"), layout.statisticsPersistenceEnabled},
          {QStringLiteral("saveSingers"), layout.statisticsSaveSingers},
          {QStringLiteral("saveSongs"), layout.statisticsSaveSongs},
          {QStringLiteral("saveArtists"), layout.statisticsSaveArtists},
          {QStringLiteral("snapshotLimit"), layout.statisticsSnapshotLimit}};
}

QJsonObject searchSettingsToJson(const LayoutSettings& layout) {
  return {{QStringLiteral("commonFilenameWords"), layout.commonSearchCacheWordLimit}};
}

QJsonObject diagnosticsSettingsToJson(const LayoutSettings& layout) {
  return {{QStringLiteral("crashDumpsEnabled"), layout.diagnosticCrashDumpsEnabled},
          {QStringLiteral("capabilitiesAtStartup"), layout.diagnosticCapabilitiesAtStartup},
          {QStringLiteral("debuggingMode"), layout.debuggingMode}};
}

QJsonObject remoteQueueSettingsToJson(const RemoteQueueSettings& settings) {
  return {{QStringLiteral("enabled"), settings.remoteQueueEnabled},
          {QStringLiteral("port"), settings.remoteQueuePort},
          {QStringLiteral("access"), settings.remoteAccess}};
}

}  // namespace kolo::qtquick
