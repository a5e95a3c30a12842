// Editing, resetting and publishing keyboard shortcuts on the operator state,
// with the learned action keys they bind.
#include "operator_state/operator_state.h"
#include "settings_fixture.h"
#include "settings_test_access.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace kolo::qtquick {
namespace {

QStringList hotbarLabels(const KoloQtQuickOperatorState& state) {
  QStringList labels;
  for (const QVariant& row : state.functionKeyHotbarRows()) labels.append(row.toMap().value("label").toString());
  return labels;
}

bool press(KoloQtQuickOperatorState& state, int key) {
  QObject target;
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  return state.eventFilter(&target, &event);
}

TEST_F(SettingsTest, EditsReportRefusalsAndSaveChanges) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  struct Step {
    const char* id;
    const char* text;
    const char* status;  // nullptr: nothing reported
    const char* stored;  // what the action holds afterwards
  };
  const Step steps[] = {
      {"noSuchAction", "Ctrl+J", nullptr, ""},
      {"openSearch", " ctrl+f ", nullptr, "Ctrl+F"},
      {"openSearch", "Ctrl+Shift+", "Invalid keyboard shortcut", "Ctrl+F"},
      {"openSearch", "Meta+Q", "Shortcut is reserved for Quit", "Ctrl+F"},
      {"openSearch", "Ctrl+N", "Shortcut is already assigned", "Ctrl+F"},
      {"openSearch", "ctrl+shift+q", "Shortcut updated", "Ctrl+Shift+Q"},
      {"toggleKaraokePanelMode", " ", "Shortcut cleared", ""},
      {"addSinger", "F7", "Shortcut updated", "F7"},
  };
  QSignalSpy hotkeys(&state, &KoloQtQuickOperatorState::hotkeysChanged);
  for (const Step& step : steps) {
    access.setStatus(QStringLiteral("before"));
    QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
    state.setHotkeySequence(QLatin1String(step.id), QLatin1String(step.text));
    EXPECT_EQ(state.status(), step.status ? QLatin1String(step.status) : QLatin1String("before")) << step.text;
    EXPECT_EQ(changed.count(), step.status ? 1 : 0) << step.text;
    EXPECT_EQ(state.hotkeySequence(QLatin1String(step.id)), QLatin1String(step.stored)) << step.text;
  }
  EXPECT_EQ(hotkeys.count(), 3);
  EXPECT_EQ(storedValue(QStringLiteral("shortcuts/addSinger")).toString(), QStringLiteral("F7"));
  EXPECT_EQ(hotbarLabels(state).at(6), QStringLiteral("F7 Add singer"));

  // A reset skips the conflict check: both actions end up on F7.
  state.resetHotkeySequence(QStringLiteral("toggleKaraokePanelMode"));
  EXPECT_EQ(state.status(), QStringLiteral("Shortcut reset"));
  EXPECT_EQ(state.hotkeySequence(QStringLiteral("toggleKaraokePanelMode")), QStringLiteral("F7"));
  EXPECT_EQ(state.hotkeySequence(QStringLiteral("addSinger")), QStringLiteral("F7"));
}

TEST_F(SettingsTest, TheDefaultHotbarRunsFromF1ToF12) {
  KoloQtQuickOperatorState state;
  EXPECT_EQ(state.hotkeyRows().size(), 45);
  EXPECT_EQ(hotbarLabels(state),
            (QStringList{"F1 ^^ Singer", "F2 vv Singer", "F3 ^^ Queue", "F4 vv Queue", "F5 Media", "F6 Library",
                         "F7 Play/EQ/Remote", "F8 Music", "F9 SB / History", "F10 Profiles", "F11 Fullscreen",
                         "F12 Settings"}));
}

TEST_F(SettingsTest, ALearnedKeyIsBoundAfterAReloadUntilEverythingIsReset) {
  {
    KoloQtQuickOperatorState state;
    state.startActionKeyLearning();
    for (int key = Qt::Key_F1; key <= Qt::Key_F4; ++key) ASSERT_TRUE(press(state, key));
    // Through the window system, as the physical F5 of a media-key keyboard.
    QWindow window;
    window.show();
    QTest::keyClick(&window, Qt::Key_MediaPlay);
    EXPECT_EQ(state.actionKeyLearningProgress(), QStringLiteral("6 of 12"));
    state.cancelActionKeyLearning();
  }
  EXPECT_EQ(storedValue(QStringLiteral("actionKeyAliases/Media%20Play")).toString(), QStringLiteral("F5"));
  EXPECT_TRUE(readAll(storePath()).contains("Media%2520Play=F5"));

  KoloQtQuickOperatorState state;
  EXPECT_EQ(state.shortcutSequences(QStringList{QStringLiteral("F5")}), (QStringList{"F5", "Media Play"}));
  EXPECT_EQ(state.shortcutSequences(QStringList{QString()}), QStringList());
  EXPECT_EQ(state.actionKeyAliasCount(), 1);

  QSignalSpy calibration(&state, &KoloQtQuickOperatorState::actionKeyCalibrationChanged);
  state.setHotkeySequence(QStringLiteral("openSearch"), QStringLiteral("Ctrl+J"));
  state.resetAllHotkeys();
  EXPECT_EQ(state.status(), QStringLiteral("All shortcuts reset"));
  EXPECT_EQ(state.hotkeySequence(QStringLiteral("openSearch")), QStringLiteral("Ctrl+F"));
  EXPECT_EQ(state.shortcutSequences(QStringLiteral("F5")), QStringList{"F5"});
  EXPECT_EQ(calibration.count(), 1);
  EXPECT_FALSE(storedValue(QStringLiteral("actionKeyAliases/Media%20Play")).isValid());
}

TEST_F(SettingsTest, OnlyTheStartupHotbarFlagIsStored) {
  KoloQtQuickOperatorState state;
  EXPECT_FALSE(state.functionKeyHotbarVisible());
  state.setFunctionKeyHotbarVisibleAtStartup(true);
  EXPECT_TRUE(state.functionKeyHotbarVisible());
  state.toggleFunctionKeyHotbar();
  EXPECT_FALSE(state.functionKeyHotbarVisible());
  EXPECT_TRUE(storedValue(QStringLiteral("application/functionKeyHotbarVisibleAtStartup")).toBool());

  KoloQtQuickOperatorState reloaded;
  EXPECT_TRUE(reloaded.functionKeyHotbarVisible());
}

}  // namespace
}  // namespace kolo::qtquick
