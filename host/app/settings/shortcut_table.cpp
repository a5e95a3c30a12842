#include "settings/shortcut_table.h"

#include "settings/setting_if_changed.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace kolo::qtquick {
namespace {

constexpr std::array<ShortcutAction, 45> actions{{
    {"addSinger", "Ctrl+N", "Add singer", "Global",
     "Focus the add singer entry. Esc toggles entry when no dialog or search is open; playback continues.", ""},
    {"togglePlayback", "Alt+Return", "Start or stop song", "Global", "Use the protected primary playback control.", ""},
    {"increasePlaybackVolume", "Alt+Shift++", "Increase playback volume", "Global",
     "Raise main playback volume by five percent.", ""},
    {"decreasePlaybackVolume", "Alt+-", "Decrease playback volume", "Global",
     "Lower main playback volume by five percent.", ""},
    {"resetApplicationFontSize", "Ctrl+0", "Reset application font size", "Global",
     "Restore the default application font size.", ""},
    {"toggleFullscreen", "F11", "Cycle window mode", "Global",
     "Cycle the operator window through maximized, fullscreen, and default modes.", "Fullscreen"},
    {"jogBackward", "Ctrl+Left", "Jog playback backward", "Global", "Seek backward by the configured jog interval.", ""},
    {"jogForward", "Ctrl+Right", "Jog playback forward", "Global", "Seek forward by the configured jog interval.", ""},
    {"moveSingerUp", "Ctrl+Up", "Move singer up", "Main", "Move the selected singer up in rotation.", ""},
    {"moveSingerDown", "Ctrl+Down", "Move singer down", "Main", "Move the selected singer down in rotation.", ""},
    {"moveSongUp", "Alt+Up", "Move song up", "Main", "Move the selected queued song up.", ""},
    {"moveSongDown", "Alt+Down", "Move song down", "Main", "Move the selected queued song down.", ""},
    {"selectPreviousSinger", "Shift+Tab", "Previous singer", "Global", "Move singer selection up.", ""},
    {"selectNextSinger", "Tab", "Next singer", "Global", "Move singer selection down.", ""},
    {"selectPreviousSingerAlt", "F1", "Previous singer", "Global", "Move singer selection up.", "^^ Singer"},
    {"selectNextSingerAlt", "F2", "Next singer", "Global", "Move singer selection down.", "vv Singer"},
    {"selectPreviousQueueSong", "F3", "Previous queue song", "Global", "Move queue selection up.", "^^ Queue"},
    {"selectNextQueueSong", "F4", "Next queue song", "Global", "Move queue selection down.", "vv Queue"},
    {"openSearch", "Ctrl+F", "Open song search", "Global", "Open the keyboard-first search overlay.", ""},
    {"toggleThemeEditor", "Ctrl+Shift+T", "Themes", "Global", "Show or hide the theme editor.", "Themes"},
    {"showThemeEditorFullscreen", "Shift+F5", "Themes fullscreen", "Global", "Open the theme editor fullscreen.", ""},
    {"toggleKaraokePanelMode", "F7", "Play/EQ/Remote", "Global",
     "Switch the playback panel between playback, equalizer, and remote requests.", "Play/EQ/Remote"},
    {"showRemoteSingerManagement", "Shift+F7", "Manage singers", "Global", "Open singer management.", ""},
    {"toggleSingerDrawer", "Ctrl+S", "Singer drawer", "Global", "Open or close the quick singer drawer.", ""},
    {"cycleFillerDeckView", "F8", "Music", "Global", "Cycle Music through A+B, A+EQ, and EQ+B.", "Music"},
    {"showFillerDialog", "Shift+F8", "Music dialog", "Global", "Open Music fullscreen.", ""},
    {"showHistoryDialog", "Shift+F9", "History", "Global", "Open history.", ""},
    {"showLibraryDialog", "F6", "Library", "Global", "Open the library.", "Library"},
    {"showStatisticsDialog", "Shift+F10", "Statistics", "Global", "Open statistics.", "Statistics"},
    {"showProfilesDialog", "F10", "Profiles", "Global", "Open DJ Profiles.", "Profiles"},
    {"showQueueTab", "Alt+Q", "Show queue", "Global", "Focus the queue area.", ""},
    {"showHistoryTab", "F9", "SB / History", "Global", "Show history in the Soundboard / History panel.",
     "SB / History"},
    {"showHelpDialog", "?", "Kolo Help", "Global", "Open the built-in Kolo help guide.", ""},
    {"toggleFunctionKeyHotbar", "`", "Cycle top bar", "Global",
     "Cycle the top assist row through Tonight Bar, Hotkeys, and hidden.", ""},
    {"showSettingsDialog", "F12", "Settings", "Global", "Open settings.", "Settings"},
    {"showMediaSettings", "F5", "Media", "Global", "Open Settings directly to Media.", "Media"},
    {"showAudioSettings", "Ctrl+Shift+U", "Audio settings", "Global", "Open Settings directly to Audio.", ""},
    {"showRecordingDialog", "Ctrl+Shift+R", "Recording", "Global", "Open recording controls.", ""},
    {"queueSearchSelection", "Return", "Queue search selection", "Search", "Queue highlighted search rows.", ""},
    {"searchMoveUp", "Up", "Search selection up", "Search", "Move the search highlight up.", ""},
    {"searchMoveDown", "Down", "Search selection down", "Search", "Move the search highlight down.", ""},
    {"searchExtendUp", "Shift+Up", "Extend search selection up", "Search", "Extend multi-selection upward.", ""},
    {"searchExtendDown", "Shift+Down", "Extend search selection down", "Search", "Extend multi-selection downward.", ""},
    {"searchClearOrClose", "Esc", "Clear or close search", "Search", "Clear the query, then close the overlay.", ""},
    {"searchDeleteCharacter", "Backspace", "Delete search character", "Search", "Delete one search character.", ""},
}};

// Defaults of the earlier function-row layout.
const QHash<QString, QString>& legacyDefaults() {
  static const QHash<QString, QString> table{
      {QStringLiteral("toggleThemeEditor"), QStringLiteral("F5")},
      {QStringLiteral("toggleKaraokePanelMode"), QStringLiteral("F6")},
      {QStringLiteral("showRemoteSingerManagement"), QStringLiteral("Shift+F6")},
      {QStringLiteral("cycleFillerDeckView"), QStringLiteral("F7")},
      {QStringLiteral("showFillerDialog"), QStringLiteral("Shift+F7")},
      {QStringLiteral("showLibraryDialog"), QStringLiteral("F8")},
      {QStringLiteral("showStatisticsDialog"), QStringLiteral("F10")},
      {QStringLiteral("showMediaSettings"), QStringLiteral("Ctrl+Shift+L")},
  };
  return table;
}

// Stored values of older versions that mean "use the default".
const QHash<QString, QStringList>& replacedValues() {
  static const QHash<QString, QStringList> table{
      {QStringLiteral("showQueueTab"), {QStringLiteral("Ctrl+Q"), QStringLiteral("Meta+Q")}},
      {QStringLiteral("showHistoryTab"), {QStringLiteral("Ctrl+H"), QStringLiteral("Meta+H")}},
      {QStringLiteral("showFillerDialog"), {QStringLiteral("F7")}},
      {QStringLiteral("showRemoteSingerManagement"), {QString()}},
      {QStringLiteral("showHistoryDialog"), {QString(), QStringLiteral("F8"), QStringLiteral("F9")}},
      {QStringLiteral("showLibraryDialog"), {QStringLiteral("F9")}},
  };
  return table;
}

QString shortcutKey(const QString& id) { return QStringLiteral("shortcuts/") + id; }

QString defaultOf(const char* id) { return QString::fromLatin1(findShortcutAction(QLatin1String(id))->defaultSequence); }

bool functionRowNeedsReset(const HotkeyTable& table) {
  if (table.value(QStringLiteral("toggleThemeEditor")) != defaultOf("toggleThemeEditor")) return true;
  if (table.value(QStringLiteral("toggleKaraokePanelMode")) != defaultOf("toggleKaraokePanelMode")) return true;
  if (table.value(QStringLiteral("showRemoteSingerManagement")) == QLatin1String("F6")) return true;
  QSet<QString> seen;
  for (const QString& id : functionRowActionIds()) {
    const QString sequence = table.value(id);
    if (!isFunctionKeyText(sequence)) continue;
    if (seen.contains(sequence)) return true;
    seen.insert(sequence);
  }
  return false;
}

void resetToDefault(HotkeyTable& table, const HotkeyTable& defaults, const QString& id) {
  table.insert(id, defaults.value(id, defaultOf(id.toLatin1().constData())));
}

}  // namespace

std::span<const ShortcutAction> shortcutActions() { return actions; }

const ShortcutAction* findShortcutAction(const QString& id) {
  for (const ShortcutAction& action : actions) {
    if (id == QLatin1String(action.id)) return &action;
  }
  return nullptr;
}

HotkeyTable defaultHotkeyTable() {
  HotkeyTable table;
  for (const ShortcutAction& action : actions) {
    table.insert(QLatin1String(action.id), QString::fromLatin1(action.defaultSequence));
  }
  return table;
}

const QStringList& functionRowActionIds() {
  static const QStringList ids{
      QStringLiteral("selectPreviousSingerAlt"), QStringLiteral("selectNextSingerAlt"),
      QStringLiteral("selectPreviousQueueSong"), QStringLiteral("selectNextQueueSong"),
      QStringLiteral("showMediaSettings"),       QStringLiteral("toggleKaraokePanelMode"),
      QStringLiteral("cycleFillerDeckView"),     QStringLiteral("showLibraryDialog"),
      QStringLiteral("showHistoryTab"),          QStringLiteral("showProfilesDialog"),
      QStringLiteral("toggleFullscreen"),        QStringLiteral("showSettingsDialog")};
  return ids;
}

bool isFunctionKeyText(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^F([1-9]|1[0-2])$"));
  return pattern.match(text).hasMatch();
}

QString normalizeKeySequenceText(const QString& text) {
  const QKeySequence sequence = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
  for (int i = 0; i < sequence.count(); ++i) {
    if (sequence[i].key() == Qt::Key_unknown) return {};
  }
  return sequence.toString(QKeySequence::PortableText);
}

QString migrateLegacyShortcut(const QString& actionId, const QString& sequence, const QString& defaultSequence) {
  const auto earlier = legacyDefaults().constFind(actionId);
  return earlier != legacyDefaults().cend() && earlier.value() == sequence ? defaultSequence : sequence;
}

QString loadedShortcutSequence(const QString& actionId, const QString& storedText, const QString& defaultSequence) {
  const QString trimmed = storedText.trimmed();
  QString sequence;
  if (!trimmed.isEmpty()) {
    sequence = normalizeKeySequenceText(trimmed);
    if (sequence.isEmpty()) sequence = defaultSequence;
  }
  if (replacedValues().value(actionId).contains(sequence)) sequence = defaultSequence;
  return migrateLegacyShortcut(actionId, sequence, defaultSequence);
}

HotkeyTable readShortcutSettings(const QSettings& store, const HotkeyTable& defaults) {
  HotkeyTable table;
  for (auto action = defaults.cbegin(); action != defaults.cend(); ++action) {
    const QString stored = store.value(shortcutKey(action.key()), action.value()).toString();
    table.insert(action.key(), loadedShortcutSequence(action.key(), stored, action.value()));
  }
  if (functionRowNeedsReset(table)) {
    resetToDefault(table, defaults, QStringLiteral("toggleThemeEditor"));
    for (const QString& id : functionRowActionIds()) resetToDefault(table, defaults, id);
    resetToDefault(table, defaults, QStringLiteral("showRemoteSingerManagement"));
  }
  const QString drawer = table.value(QStringLiteral("toggleSingerDrawer"));
  if (drawer == table.value(QStringLiteral("toggleThemeEditor")) || drawer == table.value(QStringLiteral("showMediaSettings"))) {
    resetToDefault(table, defaults, QStringLiteral("toggleSingerDrawer"));
  }
  return table;
}

void writeShortcutSettings(QSettings& store, const HotkeyTable& table) {
  for (auto action = table.cbegin(); action != table.cend(); ++action) {
    setSettingIfChanged(store, shortcutKey(action.key()), action.value());
  }
}

}  // namespace kolo::qtquick
