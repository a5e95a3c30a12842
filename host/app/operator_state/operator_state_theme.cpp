// Appearance members: effective skin colours, the application palette, theme
// editing and the appearance notification.
#include "operator_state/operator_state.h"

#include "settings/store_value_rules.h"
#include "theme/classic_skin.h"
#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"
#include "transport/karaoke_volume.h"
#include "transport/seek_plans.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {
namespace {

const QString customPresetId = QStringLiteral("custom");
const QString defaultPresetId = QStringLiteral("default");

const QHash<QString, QVariantMap>& themeDefinitions() {
  static const QHash<QString, QVariantMap> definitions = [] {
    QHash<QString, QVariantMap> table;
    const QJsonObject& presets = builtInThemePresets();
    for (auto preset = presets.begin(); preset != presets.end(); ++preset) {
      table.insert(preset.key(), preset.value().toObject().toVariantMap());
    }
    return table;
  }();
  return definitions;
}

bool isOverrideName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
  return pattern.match(name).hasMatch();
}

// Writes key = value into the group's inner map; false when the stored value
// is already within 0.001.
bool setOverride(QVariantMap& groups, const QString& group, const QString& key, double value) {
  QVariantMap inner = groups.value(group).toMap();
  if (inner.contains(key) && std::abs(inner.value(key).toDouble() - value) < 0.001) return false;
  inner.insert(key, value);
  groups.insert(group, inner);
  return true;
}

}  // namespace

QString KoloQtQuickOperatorState::themeBasePresetValue() const {
  const AppearanceSettings& appearance = settings_.appearance;
  return appearance.skinPreset == customPresetId ? appearance.themeBasePreset
                                                 : appearance.skinPreset;
}

QString KoloQtQuickOperatorState::skinRoleColor(const QString& role) const {
  const auto found = appearance_.skinColors.constFind(role);
  return found == appearance_.skinColors.constEnd() ? skinRoleFallback(role) : found->toString();
}

QString KoloQtQuickOperatorState::sunkenSurfaceColor() const {
  return sunkenSurfaceColorFor(settings_.appearance.appearanceMode, canvasColor());
}

QVariantMap KoloQtQuickOperatorState::statusColors() const {
  return statusColorsFor(appearance_.skinColors);
}

QString KoloQtQuickOperatorState::chromeTrimColor() const {
  static const QHash<QString, QString> trims{{"chrome", "#B8C2CC"},
                                             {"cream", "#F0E3C2"},
                                             {"gold", "#D4A72C"},
                                             {"turquoise", "#2EC4B6"},
                                             {"cherry", "#C84A62"}};
  return trims.value(settings_.appearance.chromeTrim, settings_.appearance.accentColor);
}

QStringList KoloQtQuickOperatorState::themePresetOptions() const { return themePresetIds(); }
QVariantList KoloQtQuickOperatorState::chromePresetOptions() const {
  return chromePresetOptionRows();
}
QVariantList KoloQtQuickOperatorState::chromeTrimOptions() const { return chromeTrimOptionRows(); }
QVariantList KoloQtQuickOperatorState::chromeTextureOptions() const {
  return chromeTextureOptionRows();
}

QString KoloQtQuickOperatorState::themeTextColor(const QString& preferred) const {
  const QList<QColor> surfaces{parseSkinColor(canvasColor()), parseSkinColor(surfaceColor()),
                               parseSkinColor(raisedColor()), parseSkinColor(selectionColor())};
  return ensureContrast(parseSkinColor(preferred), surfaces, 5.15).name(QColor::HexRgb);
}

QString KoloQtQuickOperatorState::surfaceTextColor(const QString& background) const {
  return ::kolo::qtquick::surfaceTextColor(background);
}

QString KoloQtQuickOperatorState::contrastColor(const QString& preferred, const QString& background,
                                                double minimum) const {
  return ::kolo::qtquick::contrastColor(preferred, background, minimum);
}

double KoloQtQuickOperatorState::contrastRatio(const QString& foreground,
                                               const QString& background) const {
  return colorContrastRatio(parseSkinColor(foreground), parseSkinColor(background));
}

void KoloQtQuickOperatorState::refreshEffectiveSkinColors() {
  const AppearanceSettings& appearance = settings_.appearance;
  const QString base = themeBasePresetValue();
  const QVariantMap dark = themeDefinitionFor(base).value(QStringLiteral("darkSkin")).toMap();
  appearance_.skinColors = applySkinOverrides(resolveSkinColors(builtInThemePresets(), base), dark,
                                              appearance.customSkinColors, appearance.skinPreset,
                                              appearance.appearanceMode, appearance.accentColor);
  applySkinPalette();
}

void KoloQtQuickOperatorState::applySkinPalette() {
  QPalette palette = QGuiApplication::palette();
  const auto set = [&palette](QPalette::ColorRole role, const QString& colour) {
    palette.setBrush(QPalette::All, role, QBrush(parseSkinColor(colour)));
  };
  set(QPalette::Window, canvasColor());
  for (const auto role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
    set(role, textPrimaryColor());
  }
  set(QPalette::Base, surfaceColor());
  set(QPalette::AlternateBase, raisedColor());
  set(QPalette::Button, raisedColor());
  set(QPalette::PlaceholderText, textSecondaryColor());
  set(QPalette::Highlight, selectionColor());
  set(QPalette::Mid, borderColor());
  set(QPalette::Dark, borderColor());
  palette.setBrush(QPalette::All, QPalette::Link,
                   QBrush(ensureContrast(parseSkinColor(accentColor()),
                                         {parseSkinColor(surfaceColor())}, 5.15)));
  QGuiApplication::setPalette(palette);
}

void KoloQtQuickOperatorState::refreshAppearanceSignature() {
  const AppearanceSettings& a = settings_.appearance;
  const InterfaceSettings& i = settings_.interfaceSettings;
  const PlaybackSettings& p = settings_.playback;
  const QVariantList signature{a.appearanceMode,
                               a.accentColor,
                               p.playbackGoColor,
                               p.playbackNoGoColor,
                               p.playbackHotColor,
                               a.skinPreset,
                               a.themeBasePreset,
                               a.customSkinColors,
                               appearance_.skinColors,
                               a.chromePreset,
                               a.chromeTrim,
                               a.chromeTexture,
                               a.chromeThickness,
                               a.chromeShading,
                               a.themeEffects,
                               a.themeComponentMetrics,
                               a.animationMode,
                               i.applicationFontSize,
                               i.interfacePanelControlFontSize,
                               i.interfaceCompactControlFontSize,
                               i.interfaceControlHeight,
                               i.interfaceControlWidthScale};
  if (signature == appearance_.publishedSignature) return;
  appearance_.publishedSignature = signature;
  emit appearanceChanged();
}

void KoloQtQuickOperatorState::finishAppearanceNow() {
  storeSettingsInActiveProfile();
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::finishAppearanceSoon(bool refreshControls) {
  storeSettingsInActiveProfile();
  scheduleSettingsSave();
  if (refreshControls) refreshPlaybackControls();
  refreshAppearanceSignature();
}

void KoloQtQuickOperatorState::setAppearanceMode(const QString& mode) {
  const QString value = (mode == QLatin1String("light") || mode == QLatin1String("dark"))
                            ? mode
                            : QStringLiteral("system");
  if (value == settings_.appearance.appearanceMode) return;
  settings_.appearance.appearanceMode = value;
  refreshEffectiveSkinColors();
  status_.status = QStringLiteral("Appearance mode set to %1").arg(value);
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setAnimationMode(const QString& mode) {
  static const QStringList modes{"off", "quick", "subtle", "standard", "long"};
  const QString trimmed = mode.trimmed();
  const QString value = modes.contains(trimmed) ? trimmed : QStringLiteral("subtle");
  if (value == settings_.appearance.animationMode) return;
  settings_.appearance.animationMode = value;
  status_.status = QStringLiteral("Animation fade length set to %1").arg(value);
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setAccentColor(const QString& colour) {
  const QString trimmed = colour.trimmed();
  if (!isHexColorText(trimmed)) {
    setStatusText(QStringLiteral("Accent color must be #RRGGBB"));
    return;
  }
  const QString value = trimmed.toUpper();
  if (value == settings_.appearance.accentColor) return;
  settings_.appearance.accentColor = value;
  refreshEffectiveSkinColors();
  status_.status = QStringLiteral("Accent color updated");
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setChromeChoice(QString AppearanceSettings::*member,
                                               const QString& id, const QStringList& ids,
                                               const QString& fallback) {
  const QString value = ids.contains(id) ? id : fallback;
  if (value == settings_.appearance.*member) return;
  settings_.appearance.*member = value;
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setChromePreset(const QString& id) {
  setChromeChoice(&AppearanceSettings::chromePreset, id, chromePresetIds(),
                  QStringLiteral("system"));
}

void KoloQtQuickOperatorState::setChromeTrim(const QString& id) {
  setChromeChoice(&AppearanceSettings::chromeTrim, id, chromeTrimIds(),
                  QStringLiteral("automatic"));
}

void KoloQtQuickOperatorState::setChromeTexture(const QString& id) {
  setChromeChoice(&AppearanceSettings::chromeTexture, id, chromeTextureIds(),
                  QStringLiteral("automatic"));
}

void KoloQtQuickOperatorState::setChromeMeasure(double AppearanceSettings::*member, double value,
                                                double fallback, double lo, double hi) {
  const double clamped = std::clamp(std::isfinite(value) ? value : fallback, lo, hi);
  if (std::abs(clamped - settings_.appearance.*member) < 0.001) return;
  settings_.appearance.*member = clamped;
  finishAppearanceSoon(false);
}

void KoloQtQuickOperatorState::setChromeThickness(double value) {
  setChromeMeasure(&AppearanceSettings::chromeThickness, value, 1.0, 1.0, 5.0);
}

void KoloQtQuickOperatorState::setChromeShading(double value) {
  setChromeMeasure(&AppearanceSettings::chromeShading, value, 0.35, 0.0, 1.0);
}

QVariantMap KoloQtQuickOperatorState::themeDefinitionFor(const QString& preset) const {
  const QHash<QString, QVariantMap>& definitions = themeDefinitions();
  const auto found = definitions.constFind(preset);
  return found != definitions.constEnd() ? *found : definitions.value(defaultPresetId);
}

void KoloQtQuickOperatorState::setSkinPreset(const QString& presetId) {
  AppearanceSettings& appearance = settings_.appearance;
  const QString id = themePresetIds().contains(presetId) ? presetId : defaultPresetId;
  if (id == customPresetId) {
    if (appearance.skinPreset == customPresetId) return;
    // The custom skin starts as exactly what is on screen.
    appearance.themeBasePreset = appearance.skinPreset;
    appearance.customSkinColors = appearance_.skinColors;
  } else {
    const QVariantMap chrome = themeDefinitionFor(id).value(QStringLiteral("chrome")).toMap();
    const QVariantMap palette = resolveSkinColors(builtInThemePresets(), id);
    appearance.themeBasePreset = id;
    appearance.customSkinColors = palette;
    // Taken as the preset gives them: presets may name chrome outside the catalogues.
    appearance.chromePreset =
        chrome.value(QStringLiteral("preset"), QStringLiteral("system")).toString();
    appearance.chromeTrim =
        chrome.value(QStringLiteral("trim"), QStringLiteral("automatic")).toString();
    appearance.chromeTexture =
        chrome.value(QStringLiteral("texture"), QStringLiteral("automatic")).toString();
    appearance.chromeThickness = chrome.value(QStringLiteral("thickness"), 1.0).toDouble();
    appearance.chromeShading = chrome.value(QStringLiteral("shading"), 0.35).toDouble();
    appearance.themeEffects.clear();
    appearance.themeComponentMetrics.clear();
    appearance.accentColor = palette.value(QStringLiteral("accent")).toString();
  }
  appearance.skinPreset = id;
  refreshEffectiveSkinColors();
  status_.status = QStringLiteral("Theme set to %1").arg(id);
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setCustomSkinColor(const QString& token, const QString& value) {
  if (!skinColorRoles().contains(token)) return;
  AppearanceSettings& appearance = settings_.appearance;
  if (appearance.skinPreset != customPresetId) {
    appearance.themeBasePreset = appearance.skinPreset;
    appearance.customSkinColors = appearance_.skinColors;
  }
  const QString current =
      appearance.customSkinColors.contains(token)
          ? appearance.customSkinColors.value(token).toString()
          : resolveSkinColors(builtInThemePresets(), defaultPresetId).value(token).toString();
  appearance.customSkinColors.insert(token, normalizeHexColor(value, current));
  appearance.skinPreset = customPresetId;
  if (token == QLatin1String("accent"))
    appearance.accentColor = appearance.customSkinColors.value(token).toString();
  refreshEffectiveSkinColors();
  status_.status = QStringLiteral("Theme palette updated");
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::buildMonochromaticSkin() {
  AppearanceSettings& appearance = settings_.appearance;
  appearance.themeBasePreset = defaultPresetId;
  appearance.customSkinColors = buildMonochromaticSkinColors(appearance.accentColor);
  appearance.skinPreset = customPresetId;
  appearance.accentColor = appearance.customSkinColors.value(QStringLiteral("accent")).toString();
  refreshEffectiveSkinColors();
  status_.status = QStringLiteral("Monochromatic theme built");
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::resetCustomSkin() {
  settings_.appearance.customSkinColors = resolveSkinColors(builtInThemePresets(), defaultPresetId);
  setSkinPreset(defaultPresetId);
}

void KoloQtQuickOperatorState::setThemeComponentMetric(const QString& component, const QString& key,
                                                       double value) {
  const QString group = component.trimmed();
  const QString name = key.trimmed();
  if (!isOverrideName(group) || !isOverrideName(name)) return;
  const double clamped = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 256.0);
  if (!setOverride(settings_.appearance.themeComponentMetrics, group, name, clamped)) return;
  status_.status = QStringLiteral("Theme component metrics updated");
  finishAppearanceSoon(true);
}

void KoloQtQuickOperatorState::setThemeEffectValue(const QString& group, const QString& key,
                                                   double value) {
  static const QStringList groups{"light",          "material", "bevel",
                                  "textureOverlay", "shadow",   "highlight"};
  const QString groupName = group.trimmed();
  const QString name = key.trimmed();
  if (!groups.contains(groupName) || !isOverrideName(name)) return;
  const double clamped = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 10.0);
  if (!setOverride(settings_.appearance.themeEffects, groupName, name, clamped)) return;
  status_.status = QStringLiteral("Theme material updated");
  finishAppearanceSoon(true);
}

void KoloQtQuickOperatorState::resetThemeMaterialOverrides() {
  AppearanceSettings& appearance = settings_.appearance;
  if (appearance.themeEffects.isEmpty() && appearance.themeComponentMetrics.isEmpty()) return;
  appearance.themeEffects.clear();
  appearance.themeComponentMetrics.clear();
  status_.status = QStringLiteral("Theme material overrides reset");
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::saveThemeEditorSettings() {
  status_.status = QStringLiteral("Theme settings saved");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::importClassicWinampSkin(const QUrl& url) {
  const auto refuse = [this](const QString& message) { setStatusText(message); };
  if (!url.isLocalFile())
    return refuse(QStringLiteral("Winamp skins must be dropped from a local file or folder"));
  const QFileInfo dropped(url.toLocalFile());
  if (!dropped.exists()) return refuse(QStringLiteral("Dropped Winamp skin was not found"));
  ClassicSkinMembers members;
  if (dropped.isDir()) {
    for (const QString& name : classicSkinMemberNames()) {
      const QByteArray bytes = readSkinFolderMember(dropped.filePath(), name);
      if (!bytes.isEmpty()) members.insert(name, bytes);
    }
  } else {
    const QString suffix = dropped.suffix().toLower();
    if (suffix != QLatin1String("wsz") && suffix != QLatin1String("zip")) {
      return refuse(QStringLiteral("Drop a classic Winamp .wsz, .zip, or extracted skin folder"));
    }
    QString error;
    const auto read = readSkinArchive(dropped.absoluteFilePath(), error);
    if (!read) return refuse(error);
    members = *read;
  }
  if (!members.contains(QStringLiteral("main.bmp")) &&
      !members.contains(QStringLiteral("pledit.bmp")) &&
      !members.contains(QStringLiteral("pledit.txt"))) {
    return refuse(QStringLiteral("Dropped skin does not look like a classic Winamp skin"));
  }
  QVariantMap colours = deriveClassicSkinColors(members);
  const QVariantMap defaults = resolveSkinColors(builtInThemePresets(), defaultPresetId);
  for (auto role = defaults.begin(); role != defaults.end(); ++role) {
    colours[role.key()] =
        normalizeHexColor(colours.value(role.key()).toString(), role.value().toString());
  }
  AppearanceSettings& appearance = settings_.appearance;
  appearance.themeBasePreset = defaultPresetId;
  appearance.customSkinColors = colours;
  appearance.skinPreset = customPresetId;
  appearance.accentColor = colours.value(QStringLiteral("accent")).toString();
  appearance.chromePreset = QStringLiteral("system");
  appearance.chromeTrim = QStringLiteral("automatic");
  appearance.chromeTexture = QStringLiteral("automatic");
  appearance.chromeThickness = 1.0;
  appearance.chromeShading = 0.35;
  appearance.themeEffects.clear();
  appearance.themeComponentMetrics.clear();
  refreshEffectiveSkinColors();
  status_.status = QStringLiteral("Imported classic Winamp skin as a custom theme");
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setPlaybackSignalColor(QString PlaybackSettings::*member,
                                                      const QString& colour,
                                                      const QString& updated) {
  const QString trimmed = colour.trimmed();
  if (!isHexColorText(trimmed)) {
    status_.status = QStringLiteral("Playback signal colors must be #RRGGBB");
  } else if (trimmed.toUpper() != settings_.playback.*member) {
    settings_.playback.*member = trimmed.toUpper();
    status_.status = updated;
    storeSettingsInActiveProfile();
    persistSettingsNow();
  }
  // Always announced, also when nothing changed.
  emit changed();
}

void KoloQtQuickOperatorState::setPlaybackGoColor(const QString& colour) {
  setPlaybackSignalColor(&PlaybackSettings::playbackGoColor, colour,
                         QStringLiteral("Playback GO color updated"));
}

void KoloQtQuickOperatorState::setPlaybackNoGoColor(const QString& colour) {
  setPlaybackSignalColor(&PlaybackSettings::playbackNoGoColor, colour,
                         QStringLiteral("Playback NO GO color updated"));
}

void KoloQtQuickOperatorState::setPlaybackHotColor(const QString& colour) {
  setPlaybackSignalColor(&PlaybackSettings::playbackHotColor, colour,
                         QStringLiteral("Playback HOT color updated"));
}

void KoloQtQuickOperatorState::setShowAreaLabels(bool show) {
  if (show == settings_.layout.showAreaLabels) return;
  settings_.layout.showAreaLabels = show;
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setSettingsPaneIndex(int index) {
  const int value = std::clamp(index, 0, 14);
  if (value == settings_.interfaceSettings.settingsPaneIndex) return;
  settings_.interfaceSettings.settingsPaneIndex = value;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setCommandLabelMode(const QString& mode) {
  InterfaceSettings& interface = settings_.interfaceSettings;
  const QString value = labelRule(mode);
  QString* const modes[] = {&interface.commandLabelMode,       &interface.toolbarCommandLabelMode,
                            &interface.singerCommandLabelMode, &interface.playbackCommandLabelMode,
                            &interface.fillerCommandLabelMode, &interface.libraryCommandLabelMode};
  if (std::all_of(std::begin(modes), std::end(modes),
                  [&value](const QString* m) { return *m == value; }))
    return;
  for (QString* m : modes) *m = value;
  status_.status = QStringLiteral("Command labels set to %1").arg(value);
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setAreaLabelMode(QString InterfaceSettings::*member,
                                                const QString& mode) {
  const QString value = labelRule(mode);
  if (value == settings_.interfaceSettings.*member) return;
  settings_.interfaceSettings.*member = value;
  finishAppearanceNow();
}

void KoloQtQuickOperatorState::setToolbarCommandLabelMode(const QString& mode) {
  setAreaLabelMode(&InterfaceSettings::toolbarCommandLabelMode, mode);
}

void KoloQtQuickOperatorState::setSingerCommandLabelMode(const QString& mode) {
  setAreaLabelMode(&InterfaceSettings::singerCommandLabelMode, mode);
}

void KoloQtQuickOperatorState::setPlaybackCommandLabelMode(const QString& mode) {
  setAreaLabelMode(&InterfaceSettings::playbackCommandLabelMode, mode);
}

void KoloQtQuickOperatorState::setInterfaceSize(int InterfaceSettings::*member, int value,
                                                const QString& message) {
  if (value == settings_.interfaceSettings.*member) return;
  settings_.interfaceSettings.*member = value;
  status_.status = message.arg(value);
  finishAppearanceSoon(true);
}

void KoloQtQuickOperatorState::setApplicationFontSize(int pixels) {
  const int value = std::clamp(pixels, 14, 26);
  if (value == settings_.interfaceSettings.applicationFontSize) return;
  QFont font = QGuiApplication::font();
  font.setPixelSize(value);
  QGuiApplication::setFont(font);
  setInterfaceSize(&InterfaceSettings::applicationFontSize, value,
                   QStringLiteral("Application font size %1 px"));
}

void KoloQtQuickOperatorState::setInterfacePanelControlFontSize(int pixels) {
  setInterfaceSize(&InterfaceSettings::interfacePanelControlFontSize, clampControlFontSize(pixels),
                   QStringLiteral("Panel control font size %1 px"));
}

void KoloQtQuickOperatorState::setInterfaceCompactControlFontSize(int pixels) {
  setInterfaceSize(&InterfaceSettings::interfaceCompactControlFontSize,
                   clampControlFontSize(pixels), QStringLiteral("Compact control font size %1 px"));
}

void KoloQtQuickOperatorState::setInterfaceControlHeight(int pixels) {
  setInterfaceSize(&InterfaceSettings::interfaceControlHeight, clampControlHeight(pixels),
                   QStringLiteral("Control height %1 px"));
}

void KoloQtQuickOperatorState::setInterfaceControlWidthScale(double scale) {
  const double value = clampControlWidthScale(scale);
  if (std::abs(value - settings_.interfaceSettings.interfaceControlWidthScale) < 0.001) return;
  settings_.interfaceSettings.interfaceControlWidthScale = value;
  status_.status = QStringLiteral("Control width scale %1x").arg(value, 0, 'f', 2);
  finishAppearanceSoon(true);
}

void KoloQtQuickOperatorState::setDialogVisible(bool AppearanceValues::*flag, bool visible,
                                                const QString& message) {
  appearance_.*flag = visible;
  setStatusText(message);
}

void KoloQtQuickOperatorState::showAboutDialog() {
  setDialogVisible(&AppearanceValues::aboutDialogVisible, true,
                   QStringLiteral("About Kolo Karaoke visible"));
}

void KoloQtQuickOperatorState::hideAboutDialog() {
  setDialogVisible(&AppearanceValues::aboutDialogVisible, false,
                   QStringLiteral("About Kolo Karaoke hidden"));
}

void KoloQtQuickOperatorState::showSettingsDialog() {
  setDialogVisible(&AppearanceValues::settingsDialogVisible, true,
                   QStringLiteral("Settings visible"));
}

void KoloQtQuickOperatorState::hideSettingsDialog() {
  setDialogVisible(&AppearanceValues::settingsDialogVisible, false,
                   QStringLiteral("Settings hidden"));
}

void KoloQtQuickOperatorState::showShortcutsDialog() {
  setDialogVisible(&AppearanceValues::shortcutsDialogVisible, true,
                   QStringLiteral("Keyboard shortcuts visible"));
}

void KoloQtQuickOperatorState::hideShortcutsDialog() {
  setDialogVisible(&AppearanceValues::shortcutsDialogVisible, false,
                   QStringLiteral("Keyboard shortcuts hidden"));
}

bool KoloQtQuickOperatorState::setPlaybackSeconds(int PlaybackSettings::*member, int value) {
  if (value == settings_.playback.*member) return false;
  settings_.playback.*member = value;
  scheduleSettingsSave();
  return true;
}

void KoloQtQuickOperatorState::setJogSeconds(int seconds) {
  const auto plan = kolo::transport::jogIntervalStatusText(settings_.playback.jogSeconds, seconds);
  if (!setPlaybackSeconds(&PlaybackSettings::jogSeconds, plan.value)) return;
  status_.status = plan.text;
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setIntroFadeSeconds(int seconds) {
  const auto plan = kolo::transport::fadeSecondsPlan(settings_.playback.introFadeSeconds, seconds);
  if (setPlaybackSeconds(&PlaybackSettings::introFadeSeconds, plan.value)) refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setOutroFadeSeconds(int seconds) {
  const auto plan = kolo::transport::fadeSecondsPlan(settings_.playback.outroFadeSeconds, seconds);
  if (setPlaybackSeconds(&PlaybackSettings::outroFadeSeconds, plan.value)) refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setWorkflowSwitch(bool PlaybackSettings::*member, bool value) {
  if (value == settings_.playback.*member) return;
  settings_.playback.*member = value;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setShowRemainingTime(bool show) {
  setWorkflowSwitch(&PlaybackSettings::showRemainingTime, show);
}

void KoloQtQuickOperatorState::setTitleCaseSingerNames(bool enabled) {
  setWorkflowSwitch(&PlaybackSettings::titleCaseSingerNames, enabled);
}

void KoloQtQuickOperatorState::setAutoOpenSongPickerAfterSingerAdd(bool enabled) {
  setWorkflowSwitch(&PlaybackSettings::autoOpenSongPickerAfterSingerAdd, enabled);
}

void KoloQtQuickOperatorState::setCloseSongPickerAfterQueue(bool enabled) {
  setWorkflowSwitch(&PlaybackSettings::closeSongPickerAfterQueue, enabled);
}

void KoloQtQuickOperatorState::browseSoundboardCatalog() {
  QDesktopServices::openUrl(QUrl(QStringLiteral("https://freesound.org/browse/")));
  setStatusText(QStringLiteral("Opened free sound catalog"));
}

}  // namespace kolo::qtquick
