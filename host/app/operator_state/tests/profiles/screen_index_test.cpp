// The dialog screen of a profile is held to the screens present when it is applied.
#include "operator_state/operator_state.h"
#include "testing/child_run.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(ProfileDialogScreen, HeldToTheScreensPresent) {
  QTemporaryFile config;
  ASSERT_TRUE(config.open());
  config.write(R"({"screens":[)"
               R"({"name":"A","x":0,"y":0,"width":800,"height":600,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},)"
               R"({"name":"B","x":800,"y":0,"width":800,"height":600,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
  config.close();
  QProcessEnvironment twoScreens;
  twoScreens.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
  const ChildRun run = rerunInChild("ProfileDialogScreenInChild.*", twoScreens);
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(ProfileDialogScreenInChild, TwoScreensGiveIndexesMinusOneToOne) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  KoloQtQuickOperatorState state;
  const std::pair<int, int> cases[] = {{5, 1}, {-7, -1}, {0, 0}, {1, 1}};
  for (const auto& [written, held] : cases) {
    state.applyProfileSettings({{"dialogScreenIndex", written}});
    EXPECT_EQ(state.dialogScreenIndex(), held) << written;
  }
}

}  // namespace
}  // namespace kolo::qtquick
