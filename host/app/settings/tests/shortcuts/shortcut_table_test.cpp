#include "ini_store.h"
#include "settings/hotkey_rows.h"
#include "settings/shortcut_table.h"

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

HotkeyTable loadFrom(const QVariantMap& stored) {
  QVariantMap keys;
  for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
    keys.insert(QStringLiteral("shortcuts/") + entry.key(), entry.value());
  }
  IniStore ini(keys);
  return readShortcutSettings(*ini.reread(), defaultHotkeyTable());
}

TEST(ShortcutTable, EveryDefaultIsAlreadyInPortableForm) {
  ASSERT_EQ(shortcutActions().size(), 45u);
  for (const ShortcutAction& action : shortcutActions()) {
    EXPECT_EQ(normalizeKeySequenceText(QString::fromLatin1(action.defaultSequence)), action.defaultSequence) << action.id;
  }
  EXPECT_EQ(normalizeKeySequenceText(QStringLiteral(" ctrl+k, ctrl+c ")), "Ctrl+K, Ctrl+C");
  EXPECT_EQ(normalizeKeySequenceText(QStringLiteral("Foo")), "");
  EXPECT_EQ(normalizeKeySequenceText(QStringLiteral("Ctrl+K, Foo")), "");
}

TEST(ShortcutTable, StoredSequencesLoadNormalisedAndMigrated) {
  struct Case {
    const char* name;
    QVariantMap stored;
    QVariantMap expected;
  };
  const std::vector<Case> cases{
      {"lower case", {{"showAudioSettings", "ctrl+shift+u"}}, {{"showAudioSettings", "Ctrl+Shift+U"}}},
      {"unknown key name", {{"showAudioSettings", "Foo"}}, {{"showAudioSettings", "Ctrl+Shift+U"}}},
      {"quit key for the queue tab", {{"showQueueTab", "Ctrl+Q"}}, {{"showQueueTab", "Alt+Q"}}},
      {"cleared singer management comes back", {{"showRemoteSingerManagement", ""}},
       {{"showRemoteSingerManagement", "Shift+F7"}}},
      {"cleared history comes back", {{"showHistoryDialog", ""}}, {{"showHistoryDialog", "Shift+F9"}}},
      {"other clears survive", {{"addSinger", ""}}, {{"addSinger", ""}}},
      {"earlier layout",
       {{"toggleThemeEditor", "F5"}, {"toggleKaraokePanelMode", "F6"}, {"showLibraryDialog", "F8"},
        {"cycleFillerDeckView", "F7"}, {"showMediaSettings", "Ctrl+Shift+L"}, {"showStatisticsDialog", "F10"}},
       {{"toggleThemeEditor", "Ctrl+Shift+T"}, {"toggleKaraokePanelMode", "F7"}, {"showLibraryDialog", "F6"},
        {"cycleFillerDeckView", "F8"}, {"showMediaSettings", "F5"}, {"showStatisticsDialog", "Shift+F10"}}},
      {"moved theme editor resets the function row",
       {{"toggleThemeEditor", "Ctrl+E"}, {"selectNextSingerAlt", "Ctrl+2"}, {"showRemoteSingerManagement", "Ctrl+M"},
        {"addSinger", "Ctrl+G"}},
       {{"toggleThemeEditor", "Ctrl+Shift+T"}, {"selectNextSingerAlt", "F2"}, {"showRemoteSingerManagement", "Shift+F7"},
        {"addSinger", "Ctrl+G"}}},
      {"one function key twice", {{"selectPreviousQueueSong", "F3"}, {"showProfilesDialog", "F3"}, {"toggleFullscreen", "F1"}},
       {{"showProfilesDialog", "F10"}, {"toggleFullscreen", "F11"}}},
      {"drawer on the media settings key", {{"toggleSingerDrawer", "Ctrl+M"}, {"showMediaSettings", "Ctrl+M"}},
       {{"toggleSingerDrawer", "Ctrl+S"}, {"showMediaSettings", "Ctrl+M"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HotkeyTable table = loadFrom(c.stored);
    EXPECT_EQ(table.size(), 45);
    for (auto expected = c.expected.cbegin(); expected != c.expected.cend(); ++expected) {
      EXPECT_EQ(table.value(expected.key()), expected.value().toString()) << expected.key().toStdString();
    }
  }
}

TEST(ShortcutTable, WritingLeavesForeignKeysAndRereadsEqual) {
  IniStore ini({{QStringLiteral("shortcuts/retiredAction"), QStringLiteral("Ctrl+J")}});
  HotkeyTable table = defaultHotkeyTable();
  table.insert(QStringLiteral("addSinger"), QString());
  table.insert(QStringLiteral("openSearch"), QStringLiteral("Ctrl+K, Ctrl+F"));
  {
    auto store = ini.open();
    writeShortcutSettings(*store, table);
  }
  auto fresh = ini.reread();
  EXPECT_EQ(fresh->value(QStringLiteral("shortcuts/retiredAction")).toString(), "Ctrl+J");
  EXPECT_EQ(readShortcutSettings(*fresh, defaultHotkeyTable()), table);
}

TEST(HotkeyEdit, EditsAreCheckedAgainstTheOtherStoredSequences) {
  using Outcome = HotkeyEdit::Outcome;
  struct Case {
    const char* id;
    const char* text;
    Outcome outcome;
    const char* status;
  };
  const std::vector<Case> cases{
      {"noSuchAction", "Ctrl+J", Outcome::Ignored, ""},
      {"addSinger", "Foo", Outcome::Refused, "Invalid keyboard shortcut"},
      {"addSinger", "meta+q", Outcome::Refused, "Shortcut is reserved for Quit"},
      {"addSinger", "Ctrl+S", Outcome::Refused, "Shortcut is already assigned"},
      {"addSinger", "Esc", Outcome::Refused, "Shortcut is already assigned"},
      {"addSinger", "Ctrl+L", Outcome::Changed, "Shortcut updated"},
      {"addSinger", " ", Outcome::Changed, "Shortcut cleared"},
      {"addSinger", "ctrl+n", Outcome::Unchanged, ""},
  };
  const HotkeyTable table = defaultHotkeyTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.text);
    const HotkeyEdit edit = editHotkeySequence(table, QLatin1String(c.id), QLatin1String(c.text));
    EXPECT_EQ(edit.outcome, c.outcome);
    EXPECT_EQ(edit.status, c.status);
  }
}

TEST(HotkeyRows, TheHotbarListsFunctionKeysInKeyOrder) {
  HotkeyTable table = defaultHotkeyTable();
  table.insert(QStringLiteral("addSinger"), QStringLiteral("F1"));
  const QVariantList rows = buildFunctionKeyHotbarRows(table);
  ASSERT_EQ(rows.size(), 13);
  QStringList keys;
  for (const QVariant& row : rows) keys.append(row.toMap().value(QStringLiteral("key")).toString());
  EXPECT_EQ(keys.first(), "F1");
  EXPECT_EQ(keys.last(), "F12");
  EXPECT_EQ(rows[0].toMap().value(QStringLiteral("label")).toString(), "F1 Add singer");
  EXPECT_EQ(rows[1].toMap().value(QStringLiteral("label")).toString(), "F1 ^^ Singer");
  EXPECT_EQ(buildHotkeyRows(table).size(), 45);
}

}  // namespace
}  // namespace kolo::qtquick
