// The shell layout on the operator state: collapsed panels and their reset,
// start-up windows, the dialog monitor and the playback panel's faces.
#include "operator_state/operator_state.h"
#include "settings_fixture.h"
#include "settings_test_access.h"
#include "testing/child_run.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QWindow>

namespace kolo::qtquick {
namespace {

TEST_F(SettingsTest, ResetWritesTheDefaultLayoutEvenWhenUnchanged) {
  KoloQtQuickOperatorState state;
  QSignalSpy layout(&state, &KoloQtQuickOperatorState::shellLayoutChanged);
  state.resetShellLayout();
  EXPECT_EQ(state.status(), QStringLiteral("Reset app layout"));
  EXPECT_EQ(layout.count(), 1);
  EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("layout/mainSingerColumnFraction")).toDouble(), 0.36);
  EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("layout/mainQueueColumnFraction")).toDouble(), 0.22);
  for (const char* key : {"layout/karaokePanelCollapsed", "layout/fillerPanelCollapsed", "layout/utilityPanelCollapsed"})
    EXPECT_EQ(storedValue(QLatin1String(key)).toString(), QStringLiteral("false")) << key;

  state.setKaraokePanelCollapsed(true);
  state.setKaraokePanelCollapsed(true);
  EXPECT_EQ(layout.count(), 2);
  EXPECT_TRUE(storedValue(QStringLiteral("layout/karaokePanelCollapsed")).toBool());
}

TEST_F(SettingsTest, StartupWindowsOpenOnceAndOnlyAfterTheProfileChoice) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  struct Step {
    const char* key;
    bool enabled;
    const char* status;
  };
  const Step steps[] = {{"mixer", true, "before"},
                        {"profiles", true, "Startup window enabled"},
                        {"equalizer", true, "Startup window enabled"},
                        {"remoteQueue", false, "before"}};
  for (const Step& step : steps) {
    access.setStatus(QStringLiteral("before"));
    state.setStartupOpenWindow(QLatin1String(step.key), step.enabled);
    EXPECT_EQ(state.status(), QLatin1String(step.status)) << step.key;
  }
  EXPECT_FALSE(state.startupOpenWindows().contains(QStringLiteral("mixer")));
  EXPECT_TRUE(state.startupOpenWindowEnabled(QStringLiteral("equalizer")));

  access.setStartupProfileSelectionRequired(true);
  access.openStartupWindows();
  EXPECT_FALSE(state.profilesDialogVisible());
  access.setStartupProfileSelectionRequired(false);
  access.openStartupWindows();
  EXPECT_TRUE(state.profilesDialogVisible());
  EXPECT_EQ(state.status(), QStringLiteral("Kolo profiles visible"));
  state.hideProfilesDialog();
  access.openStartupWindows();
  EXPECT_FALSE(state.profilesDialogVisible());
}

TEST(DialogScreen, TwoScreens) {
  QTemporaryFile config;
  ASSERT_TRUE(config.open());
  config.write(R"({"screens":[)"
               R"({"name":"A","x":0,"y":0,"width":800,"height":600,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},)"
               R"({"name":"B","x":800,"y":0,"width":1024,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
  config.close();
  QProcessEnvironment twoScreens;
  twoScreens.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
  const ChildRun run = rerunInChild("DialogScreenInChild.*", twoScreens);
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

class DialogScreenInChild : public SettingsTest {};

TEST_F(DialogScreenInChild, TheIndexIsClampedAndTheRectangleFollowsIt) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  KoloQtQuickOperatorState state;
  EXPECT_EQ(state.dialogScreenNames(), (QStringList{"Auto", "[1] - A  800x600", "[2] - B  1024x768"}));
  struct Step {
    int requested;
    int held;
    const char* status;
    QRect bounds;
  };
  const Step steps[] = {{5, 1, "Dialogs will open on monitor 2", QRect(800, 0, 1024, 768)},
                        {-7, -1, "Dialogs will open automatically", QRect(0, 0, 800, 600)},
                        {0, 0, "Dialogs will open on monitor 1", QRect(0, 0, 800, 600)}};
  for (const Step& step : steps) {
    state.setDialogScreenIndex(step.requested);
    EXPECT_EQ(state.dialogScreenIndex(), step.held) << step.requested;
    EXPECT_EQ(state.status(), QLatin1String(step.status)) << step.requested;
    EXPECT_EQ(QRect(state.dialogScreenX(), state.dialogScreenY(), state.dialogScreenWidth(),
                    state.dialogScreenHeight()),
              step.bounds)
        << step.requested;
  }
  EXPECT_EQ(storedValue(QStringLiteral("application/dialogScreenIndex")).toInt(), 0);
}

TEST_F(SettingsTest, TheOpenModeIsFullscreenOnlyForTheExactWord) {
  KoloQtQuickOperatorState state;
  QSignalSpy mode(&state, &KoloQtQuickOperatorState::operatorWindowOpenModeChanged);
  const std::tuple<const char*, const char*, const char*> steps[] = {
      {" fullscreen ", "fullscreen", "Kolo will open fullscreen"},
      {"Fullscreen", "maximized", "Kolo will open maximized"},
      {"kiosk", "maximized", "Kolo will open maximized"},
  };
  for (const auto& [written, held, status] : steps) {
    state.setOperatorWindowOpenMode(QLatin1String(written));
    EXPECT_EQ(state.operatorWindowOpenMode(), QLatin1String(held)) << written;
    EXPECT_EQ(state.status(), QLatin1String(status)) << written;
  }
  EXPECT_EQ(mode.count(), 2);
  EXPECT_EQ(storedValue(QStringLiteral("application/windowOpenMode")).toString(), QStringLiteral("maximized"));
}

TEST_F(SettingsTest, ThePlaybackPanelCyclesThroughItsThreeFaces) {
  KoloQtQuickOperatorState state;
  QStringList seen;
  for (int turn = 0; turn < 3; ++turn) {
    state.toggleKaraokePanelMode();
    seen.append(state.status());
  }
  EXPECT_EQ(seen, (QStringList{"15 band EQ visible", "Remote requests visible", "Playback lyrics visible"}));
  EXPECT_FALSE(state.equalizerVisible());
  EXPECT_FALSE(state.remoteRequestsVisible());
}

TEST_F(SettingsTest, BringingWindowsForwardRestoresMinimizedOnes) {
  KoloQtQuickOperatorState state;
  QWindow minimized;
  minimized.show();
  minimized.showMinimized();
  state.bringAllWindowsToFront();
  EXPECT_FALSE(minimized.windowStates() & Qt::WindowMinimized);
}

}  // namespace
}  // namespace kolo::qtquick
