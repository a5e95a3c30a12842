// The operator state's event filter: function-row learning, action-key
// aliases and calibration, and the start-up profile chooser.
#include "operator_state/operator_state.h"
#include "settings_fixture.h"
#include "settings_test_access.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QWindow>

namespace kolo::qtquick {
namespace {

bool press(KoloQtQuickOperatorState& state, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           bool autoRepeat = false) {
  QObject target;
  QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
  return state.eventFilter(&target, &event);
}

TEST_F(SettingsTest, LearningTakesOnlyTheExpectedKeyAndActionKeys) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  state.startActionKeyLearning();
  struct Step {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool consumed;
    const char* status;
  };
  const Step steps[] = {
      {"letter passes", Qt::Key_A, Qt::NoModifier, false, false, "Press F1"},
      {"repeat never teaches", Qt::Key_VolumeDown, Qt::NoModifier, true, false, "Press F1"},
      {"action key learned for F1", Qt::Key_VolumeDown, Qt::NoModifier, false, true, "Press F2"},
      {"real F2 advances", Qt::Key_F2, Qt::NoModifier, false, true, "Press F3"},
      {"wrong function key", Qt::Key_F7, Qt::NoModifier, false, true,
       "Press F3 to continue learning the function row"},
      {"modified function key", Qt::Key_F3, Qt::ShiftModifier, false, true,
       "Press F3 to continue learning the function row"},
      {"keyboard light is not learnable", Qt::Key_KeyboardLightOnOff, Qt::NoModifier, false, false,
       "Press F3 to continue learning the function row"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(press(state, step.key, step.modifiers, step.autoRepeat), step.consumed) << step.name;
    EXPECT_EQ(state.status(), QLatin1String(step.status)) << step.name;
  }
  EXPECT_EQ(OperatorStateTestAccess(state).settings().actionKeyAliases,
            (ActionKeyAliasTable{{QStringLiteral("Volume Down"), QStringLiteral("F1")}}));
}

TEST_F(SettingsTest, TheTwelfthKeyEndsLearningAndSavesTheAliases) {
  KoloQtQuickOperatorState state;
  QSignalSpy learning(&state, &KoloQtQuickOperatorState::actionKeyLearningChanged);
  state.startActionKeyLearning();
  EXPECT_TRUE(state.actionKeyLearningVisible());
  EXPECT_TRUE(press(state, Qt::Key_VolumeUp));
  for (int key = Qt::Key_F2; key <= Qt::Key_F12; ++key) EXPECT_TRUE(press(state, key));
  EXPECT_EQ(state.status(), QStringLiteral("Function row learned"));
  EXPECT_FALSE(state.actionKeyLearningVisible());
  EXPECT_EQ(learning.count(), 13);
  EXPECT_EQ(storedValue(QStringLiteral("actionKeyAliases/Volume%20Up")).toString(), QStringLiteral("F1"));
}

TEST_F(SettingsTest, AnUnknownActionKeyAsksOnceAndAnAliasFiresItsAction) {
  KoloQtQuickOperatorState state;
  QSignalSpy calibration(&state, &KoloQtQuickOperatorState::actionKeyCalibrationChanged);
  QSignalSpy activated(&state, &KoloQtQuickOperatorState::actionKeyAliasActivated);
  EXPECT_TRUE(press(state, Qt::Key_MediaNext));
  EXPECT_TRUE(state.actionKeyCalibrationVisible());
  EXPECT_EQ(state.status(), QStringLiteral("Action key detected"));
  EXPECT_FALSE(press(state, Qt::Key_MediaNext, Qt::NoModifier, true));
  state.dismissActionKeyCalibration();
  EXPECT_FALSE(press(state, Qt::Key_MediaNext));
  EXPECT_EQ(calibration.count(), 2);

  EXPECT_TRUE(press(state, Qt::Key_VolumeMute));
  state.assignActionKeyAlias(QStringLiteral(" f5 "), false);
  const QString boundToF5 = OperatorStateTestAccess(state).settings().hotkeys.key(QStringLiteral("F5"));
  EXPECT_EQ(press(state, Qt::Key_VolumeMute), !boundToF5.isEmpty());
  EXPECT_FALSE(press(state, Qt::Key_VolumeMute, Qt::NoModifier, true));
  if (!boundToF5.isEmpty()) {
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toString(), boundToF5);
  }
}

TEST_F(SettingsTest, TheStartupProfileChooserStaysOpenAndEscapeIsSwallowed) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  QWindow chooser;
  chooser.setObjectName(QStringLiteral("profileLoginPanel"));
  QWindow other;

  struct Case {
    bool required;
    QObject* watched;
    QEvent::Type type;
    bool consumed;
  };
  const Case cases[] = {
      {true, &chooser, QEvent::Close, true},   {true, &chooser, QEvent::Hide, true},
      {true, &other, QEvent::Close, false},    {false, &chooser, QEvent::Close, false},
  };
  for (const Case& c : cases) {
    access.setStartupProfileSelectionRequired(c.required);
    QEvent event(c.type);
    EXPECT_EQ(state.eventFilter(c.watched, &event), c.consumed);
  }
  access.setStartupProfileSelectionRequired(true);
  EXPECT_TRUE(press(state, Qt::Key_Escape));
  EXPECT_FALSE(press(state, Qt::Key_Escape, Qt::NoModifier, true));
  access.setStartupProfileSelectionRequired(false);
  EXPECT_FALSE(press(state, Qt::Key_Escape));
}

TEST_F(SettingsTest, TapKeysReachARunningTempoAndAnArmedPattern) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess(state).setStartupProfileSelectionRequired(false);
  EXPECT_FALSE(press(state, Qt::Key_Control)) << "no measurement runs";
  EXPECT_FALSE(press(state, Qt::Key_Space)) << "no pattern is armed";

  state.tapEffectsTempo();
  ASSERT_TRUE(state.effectsTapOverrideActive());
  EXPECT_FALSE(press(state, Qt::Key_Control, Qt::NoModifier, true)) << "a repeat never taps";
  EXPECT_TRUE(press(state, Qt::Key_Control));
  EXPECT_FALSE(press(state, Qt::Key_Space));
  EXPECT_TRUE(press(state, Qt::Key_Escape));
  EXPECT_FALSE(state.effectsTapOverrideActive());

  state.armEffectPattern(QStringLiteral("echo"));
  ASSERT_EQ(state.armedEffectPattern(), "echo");
  const int pulse = state.effectPatternTapPulse();
  for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) EXPECT_TRUE(press(state, key));
  EXPECT_FALSE(press(state, Qt::Key_Space, Qt::NoModifier, true));
  EXPECT_EQ(state.effectPatternTapPulse(), pulse + 3);
  EXPECT_TRUE(press(state, Qt::Key_Escape));
  EXPECT_TRUE(state.armedEffectPattern().isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
