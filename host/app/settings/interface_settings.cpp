#include "settings/interface_settings.h"

#include "settings/setting_if_changed.h"
#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QLatin1StringView>

#include <algorithm>
#include <array>

namespace kolo::qtquick {
namespace {

const QString fontSizeKey = QStringLiteral("application/fontSize");
const QString panelFontSizeKey = QStringLiteral("interface/panelControlFontSize");
const QString compactFontSizeKey = QStringLiteral("interface/compactControlFontSize");
const QString controlHeightKey = QStringLiteral("interface/controlHeight");
const QString controlWidthScaleKey = QStringLiteral("interface/controlWidthScale");
const QString windowOpenModeKey = QStringLiteral("application/windowOpenMode");
const QString dialogScreenIndexKey = QStringLiteral("application/dialogScreenIndex");
const QString startupOpenWindowsKey = QStringLiteral("application/startupOpenWindows");
const QString settingsPaneIndexKey = QStringLiteral("application/settingsPaneIndex");
const QString commandLabelModeKey = QStringLiteral("application/commandLabelMode");
const QString toolbarLabelModeKey = QStringLiteral("application/toolbarCommandLabelMode");
const QString singerLabelModeKey = QStringLiteral("application/singerCommandLabelMode");
const QString playbackLabelModeKey = QStringLiteral("application/playbackCommandLabelMode");
const QString fillerLabelModeKey = QStringLiteral("application/fillerCommandLabelMode");
const QString libraryLabelModeKey = QStringLiteral("application/libraryCommandLabelMode");

constexpr std::array<QLatin1StringView, 7> startupWindowKeys{
    QLatin1StringView("library"),  QLatin1StringView("music"),       QLatin1StringView("soundboard"),
    QLatin1StringView("equalizer"), QLatin1StringView("profiles"),   QLatin1StringView("remoteQueue"),
    QLatin1StringView("manageSingers")};

int clampedInt(const QSettings& store, const QString& key, int current, int lo, int hi) {
  return std::clamp(store.value(key, current).toInt(), lo, hi);
}

}  // namespace

bool isStartupWindowKey(const QString& key) {
  return std::find(startupWindowKeys.begin(), startupWindowKeys.end(), key) != startupWindowKeys.end();
}

QVariantMap startupOpenWindowFlags(const QVariantMap& stored) {
  QVariantMap flags;
  for (QLatin1StringView key : startupWindowKeys) {
    const auto found = stored.constFind(QString(key));
    if (found != stored.cend()) flags.insert(QString(key), found.value().toBool());
  }
  return flags;
}

InterfaceSettings readInterfaceSettings(const QSettings& store, const InterfaceSettings& current, int screenCount) {
  InterfaceSettings read = current;
  read.applicationFontSize =
      kolo_settings_clamp_application_font_size(store.value(fontSizeKey, current.applicationFontSize).toInt());
  read.interfacePanelControlFontSize = clampedInt(store, panelFontSizeKey, current.interfacePanelControlFontSize, 10, 32);
  read.interfaceCompactControlFontSize =
      clampedInt(store, compactFontSizeKey, current.interfaceCompactControlFontSize, 10, 32);
  read.interfaceControlHeight = clampedInt(store, controlHeightKey, current.interfaceControlHeight, 24, 72);
  read.interfaceControlWidthScale =
      finiteClamp(store.value(controlWidthScaleKey, current.interfaceControlWidthScale).toDouble(), 0.75, 2.0, 1.2);
  read.operatorWindowOpenMode =
      store.value(windowOpenModeKey, current.operatorWindowOpenMode).toString().trimmed() == QLatin1String("fullscreen")
          ? QStringLiteral("fullscreen")
          : QStringLiteral("maximized");
  read.dialogScreenIndex =
      clampedInt(store, dialogScreenIndexKey, current.dialogScreenIndex, -1, std::max(screenCount - 1, -1));
  read.startupOpenWindows = startupOpenWindowFlags(store.value(startupOpenWindowsKey, current.startupOpenWindows).toMap());
  read.settingsPaneIndex = clampedInt(store, settingsPaneIndexKey, current.settingsPaneIndex, 0, 14);
  read.commandLabelMode = labelRule(store.value(commandLabelModeKey, current.commandLabelMode).toString());
  // The area modes fall back to the general mode as stored, not to their own.
  const auto areaMode = [&](const QString& key) { return labelRule(store.value(key, read.commandLabelMode).toString()); };
  read.toolbarCommandLabelMode = areaMode(toolbarLabelModeKey);
  read.singerCommandLabelMode = areaMode(singerLabelModeKey);
  read.playbackCommandLabelMode = areaMode(playbackLabelModeKey);
  read.fillerCommandLabelMode = areaMode(fillerLabelModeKey);
  read.libraryCommandLabelMode = areaMode(libraryLabelModeKey);
  return read;
}

void writeInterfaceSettings(QSettings& store, const InterfaceSettings& settings) {
  setSettingIfChanged(store, fontSizeKey, settings.applicationFontSize);
  setSettingIfChanged(store, panelFontSizeKey, settings.interfacePanelControlFontSize);
  setSettingIfChanged(store, compactFontSizeKey, settings.interfaceCompactControlFontSize);
  setSettingIfChanged(store, controlHeightKey, settings.interfaceControlHeight);
  setSettingIfChanged(store, controlWidthScaleKey, settings.interfaceControlWidthScale);
  setSettingIfChanged(store, windowOpenModeKey, settings.operatorWindowOpenMode);
  setSettingIfChanged(store, dialogScreenIndexKey, settings.dialogScreenIndex);
  setSettingIfChanged(store, startupOpenWindowsKey, settings.startupOpenWindows);
  setSettingIfChanged(store, settingsPaneIndexKey, settings.settingsPaneIndex);
  setSettingIfChanged(store, commandLabelModeKey, settings.commandLabelMode);
  setSettingIfChanged(store, toolbarLabelModeKey, settings.toolbarCommandLabelMode);
  setSettingIfChanged(store, singerLabelModeKey, settings.singerCommandLabelMode);
  setSettingIfChanged(store, playbackLabelModeKey, settings.playbackCommandLabelMode);
  setSettingIfChanged(store, fillerLabelModeKey, settings.fillerCommandLabelMode);
  setSettingIfChanged(store, libraryLabelModeKey, settings.libraryCommandLabelMode);
}

}  // namespace kolo::qtquick
