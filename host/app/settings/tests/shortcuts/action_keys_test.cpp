#include "ini_store.h"
#include "settings/action_key_state.h"
#include "settings/action_keys.h"

#include <QKeySequence>
#include <QThread>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

TEST(ActionKeys, ChildKeysArePercentEncodedNames) {
  EXPECT_EQ(actionKeyAliasChildKey(QStringLiteral("Volume Up")), "Volume%20Up");
  EXPECT_EQ(actionKeyAliasChildKey(QStringLiteral("Toggle Media Play/Pause")), "Toggle%20Media%20Play%2FPause");
  EXPECT_EQ(actionKeyAliasChildKey(QStringLiteral("Launch (0)")), "Launch%20%280%29");
}

TEST(ActionKeys, OnlyValidAliasesAreLoaded) {
  IniStore ini({{QStringLiteral("actionKeyAliases/Volume%20Up"), QStringLiteral(" f1 ")},
                {QStringLiteral("actionKeyAliases/Media%20Play"), QStringLiteral("F13")},
                {QStringLiteral("actionKeyAliases/%zz"), QStringLiteral("F2")},
                {QStringLiteral("actionKeyAliases/Volume%20Down"), QStringLiteral("F2")},
                {QStringLiteral("actionKeyAliases/Ctrl%2BA"), QStringLiteral("F3")}});
  const ActionKeyAliasTable expected{{QStringLiteral("Volume Down"), QStringLiteral("F2")},
                                     {QStringLiteral("Volume Up"), QStringLiteral("F1")}};
  EXPECT_EQ(readActionKeyAliases(*ini.reread()), expected);
  EXPECT_TRUE(ini.bytes().contains("Volume%2520Up"));
}

TEST(ActionKeys, AnEqualGroupIsNotRewritten) {
  const ActionKeyAliasTable aliases{{QStringLiteral("Launch (0)"), QStringLiteral("F4")},
                                    {QStringLiteral("Media Play"), QStringLiteral("F10")}};
  IniStore ini;
  {
    auto store = ini.open();
    writeActionKeyAliases(*store, aliases);
  }
  auto fresh = ini.reread();
  EXPECT_EQ(readActionKeyAliases(*fresh), aliases);
  const QByteArray before = IniStore::bytesOf(ini.lastCopy());
  const QDateTime modified = QFileInfo(ini.lastCopy()).lastModified();
  QThread::msleep(20);
  writeActionKeyAliases(*fresh, aliases);
  fresh.reset();
  EXPECT_EQ(IniStore::bytesOf(ini.lastCopy()), before);
  EXPECT_EQ(QFileInfo(ini.lastCopy()).lastModified(), modified);

  auto again = ini.reread();
  writeActionKeyAliases(*again, {{QStringLiteral("Media Play"), QStringLiteral("F10")},
                                 {QStringLiteral("Not a key"), QStringLiteral("F1")}});
  EXPECT_EQ(readActionKeyAliases(*again), (ActionKeyAliasTable{{QStringLiteral("Media Play"), QStringLiteral("F10")}}));
}

TEST(ActionKeys, ShortcutSequencesAddTheAliasesOfEachSequence) {
  const ActionKeyAliasTable stored{{QStringLiteral("Media Play"), QStringLiteral("F5")}};
  const ActionKeyAliasTable temporary{{QStringLiteral("Launch (1)"), QStringLiteral("F5")},
                                      {QStringLiteral("Media Play"), QStringLiteral("F5")}};
  EXPECT_EQ(shortcutSequences(QStringLiteral("F5"), false, stored, {}), (QStringList{"F5", "Media Play"}));
  EXPECT_EQ(shortcutSequences(QStringLiteral("F5"), true, stored, {}), QStringList{"Media Play"});
  EXPECT_EQ(shortcutSequences(QVariantList{QStringLiteral("F5"), QString(), QStringLiteral("ctrl+l"), QStringLiteral("F5")},
                              false, stored, temporary),
            (QStringList{"F5", "Media Play", "Launch (1)", "Ctrl+L"}));
  EXPECT_TRUE(shortcutSequences(static_cast<int>(QKeySequence::Copy), false, {}, {}).contains(QStringLiteral("Ctrl+C")));
}

TEST(ActionKeys, TheKeyboardLightIsNamedButNotLearnable) {
  EXPECT_TRUE(isActionKeyName(QStringLiteral("Keyboard Light On/Off")));
  EXPECT_FALSE(isLearnableActionKey(0x010000b4));
  EXPECT_TRUE(isLearnableActionKey(Qt::Key_VolumeUp));
  EXPECT_TRUE(isLearnableActionKey(Qt::Key_TouchpadOff));
  EXPECT_FALSE(isLearnableActionKey(Qt::Key_F1));
  EXPECT_FALSE(isLearnableActionKey(0));
  EXPECT_EQ(actionKeyLabel(QStringLiteral("WLAN")), "Wi-Fi");
  EXPECT_EQ(actionKeyLabel(QStringLiteral("Volume Up")), "Volume Up");
}

TEST(ActionKeyState, LearningTheFunctionRow) {
  ActionKeyState state;
  EXPECT_EQ(state.startLearning().status, "Press F1");
  EXPECT_EQ(state.learningTarget(), "F1");
  EXPECT_EQ(state.learningProgress(), "1 of 12");

  ActionKeyOutcome wrong = state.handleLearningPress(Qt::Key_F2, Qt::NoModifier, false);
  EXPECT_TRUE(wrong.taken);
  EXPECT_EQ(wrong.status, "Press F1 to continue learning the function row");
  EXPECT_FALSE(state.handleLearningPress(Qt::Key_A, Qt::NoModifier, false).taken);
  EXPECT_FALSE(state.handleLearningPress(Qt::Key_F1, Qt::NoModifier, true).taken);

  ActionKeyOutcome learned = state.handleLearningPress(Qt::Key_VolumeUp, Qt::NoModifier, false);
  EXPECT_TRUE(learned.taken && learned.save && learned.hotkeysChanged);
  EXPECT_EQ(learned.status, "Press F2");
  EXPECT_EQ(state.storedAliases().value(QStringLiteral("Volume Up")), "F1");

  for (int key = Qt::Key_F2; key < Qt::Key_F12; ++key) state.handleLearningPress(key, Qt::NoModifier, false);
  EXPECT_EQ(state.handleLearningPress(Qt::Key_F12, Qt::NoModifier, false).status, "Function row learned");
  EXPECT_EQ(state.learningPosition(), -1);
  EXPECT_EQ(state.learningTarget(), "");
  EXPECT_FALSE(state.cancelLearning().save);
}

TEST(ActionKeyState, DetectingAssigningAndDismissingKeys) {
  HotkeyTable hotkeys = defaultHotkeyTable();
  ActionKeyState state;
  state.setStoredAliases({{QStringLiteral("Media Play"), QStringLiteral("F10")}});

  ActionKeyOutcome activated = state.handleActionKeyPress(Qt::Key_MediaPlay, Qt::NoModifier, false, hotkeys);
  EXPECT_TRUE(activated.taken);
  EXPECT_EQ(activated.activatedActionId, "showProfilesDialog");

  ActionKeyOutcome shifted = state.handleActionKeyPress(Qt::Key_MediaPlay, Qt::ShiftModifier, false, hotkeys);
  EXPECT_EQ(shifted.status, "Action key detected");
  EXPECT_EQ(state.pendingKey(), "Shift+Media Play");

  ActionKeyOutcome detected = state.handleActionKeyPress(Qt::Key_VolumeUp, Qt::NoModifier, false, hotkeys);
  EXPECT_TRUE(detected.taken);
  EXPECT_EQ(state.pendingKey(), "Volume Up");
  EXPECT_FALSE(state.handleActionKeyPress(Qt::Key_VolumeUp, Qt::NoModifier, false, hotkeys).taken);

  EXPECT_EQ(state.assignAlias(QStringLiteral("f13"), true).status, "Choose a function key from F1 to F12");
  EXPECT_TRUE(state.calibrationVisible());
  ActionKeyOutcome assigned = state.assignAlias(QStringLiteral(" f3 "), false);
  EXPECT_TRUE(assigned.save);
  EXPECT_EQ(assigned.status, "Volume Up will act like F3");
  EXPECT_FALSE(state.storedAliases().contains(QStringLiteral("Volume Up")));
  EXPECT_EQ(state.temporaryAliases().value(QStringLiteral("Volume Up")), "F3");
  EXPECT_EQ(state.handleActionKeyPress(Qt::Key_VolumeUp, Qt::NoModifier, false, hotkeys).activatedActionId,
            "selectPreviousQueueSong");

  state.handleActionKeyPress(Qt::Key_Display, Qt::NoModifier, false, hotkeys);
  EXPECT_EQ(state.pendingLabel(), "Display Switch");
  state.dismissCalibration();
  EXPECT_FALSE(state.handleActionKeyPress(Qt::Key_Display, Qt::NoModifier, false, hotkeys).taken);

  state.handleActionKeyPress(Qt::Key_MediaNext, Qt::NoModifier, false, hotkeys);
  state.assignAlias(QStringLiteral("F10"), true);
  state.handleActionKeyPress(Qt::Key_MediaPrevious, Qt::NoModifier, false, hotkeys);
  state.assignAlias(QStringLiteral("F9"), false);
  EXPECT_EQ(state.aliasCount(), 4);

  EXPECT_EQ(state.clearAliases().status, "Learned action-key overrides cleared");
  EXPECT_EQ(state.aliasCount(), 0);
  EXPECT_FALSE(state.clearAliases().save);
}

TEST(ActionKeys, TheWiFiKeyIsKeptUnderTheToolkitsName) {
  const QString wireless = QKeySequence(Qt::Key_WLAN).toString(QKeySequence::PortableText);
  ASSERT_TRUE(validActionKeyAlias(wireless, QStringLiteral("f3")).has_value());
  EXPECT_EQ(actionKeyLabel(wireless), "Wi-Fi");
}

TEST(ActionKeyState, ClearingBringsDismissedKeysBack) {
  const HotkeyTable hotkeys = defaultHotkeyTable();
  ActionKeyState state;
  state.handleActionKeyPress(Qt::Key_VolumeMute, Qt::NoModifier, false, hotkeys);
  state.dismissCalibration();
  ASSERT_FALSE(state.handleActionKeyPress(Qt::Key_VolumeMute, Qt::NoModifier, false, hotkeys).taken);

  EXPECT_EQ(state.clearAliases().status, "Learned action-key overrides cleared");
  EXPECT_EQ(state.handleActionKeyPress(Qt::Key_VolumeMute, Qt::NoModifier, false, hotkeys).status,
            "Action key detected");
}

}  // namespace
}  // namespace kolo::qtquick
