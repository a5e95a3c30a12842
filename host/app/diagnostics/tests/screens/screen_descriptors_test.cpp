#include "diagnostics/screen_descriptors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "testing/child_run.h"

namespace {

const QList<ScreenDescriptor> kTwoScreens{
    describeScreen(0, "DISPLAY1", true, QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)),
    describeScreen(1, " \t", false, QRect(1920, 0, 1280, 720), QRect(1920, 0, 0, 720)),
};

TEST(ScreenDescriptors, BlankNameAndInvalidAvailableGeometryAreFilledIn) {
  EXPECT_EQ(kTwoScreens[0].name, "DISPLAY1");
  EXPECT_EQ(kTwoScreens[0].availableGeometry, QRect(0, 0, 1920, 1040));
  EXPECT_EQ(kTwoScreens[1].name, "Monitor 2");
  EXPECT_EQ(kTwoScreens[1].availableGeometry, QRect(1920, 0, 1280, 720));
  EXPECT_EQ(describeScreen(0, "x", false, QRect(0, 0, 10, 10), QRect(0, 0, 10, -1)).availableGeometry,
            QRect(0, 0, 10, 10));
}

TEST(ScreenDescriptors, LabelsKeepTwoSpacesBeforeTheSizeAndNamesAsText) {
  EXPECT_EQ(dialogScreenLabels(kTwoScreens),
            (QStringList{"[1] - DISPLAY1  1920x1080", "[2] - Monitor 2  1280x720"}));
  const auto odd = describeScreen(0, "Panel %3", true, QRect(0, 0, 800, 600), QRect(0, 0, 800, 600));
  EXPECT_EQ(dialogScreenLabels({odd}), QStringList{"[1] - Panel %3  800x600"});
}

TEST(ScreenDescriptors, DisplayObjectsAndRowsRepeatTheGeometries) {
  const QJsonArray displays = screenDescriptorsJson(kTwoScreens);
  ASSERT_EQ(displays.size(), 2);
  const QJsonObject second = displays[1].toObject();
  EXPECT_EQ(second, (QJsonObject{{"index", 1},
                                 {"name", "Monitor 2"},
                                 {"primary", false},
                                 {"geometry", QJsonObject{{"x", 1920}, {"y", 0}, {"width", 1280}, {"height", 720}}},
                                 {"availableGeometry",
                                  QJsonObject{{"x", 1920}, {"y", 0}, {"width", 1280}, {"height", 720}}},
                                 {"x", 1920},
                                 {"y", 0},
                                 {"width", 1280},
                                 {"height", 720},
                                 {"availableX", 1920},
                                 {"availableY", 0},
                                 {"availableWidth", 1280},
                                 {"availableHeight", 720}}));

  const QVariantList rows = screenRows(kTwoScreens);
  ASSERT_EQ(rows.size(), 2);
  const QVariantMap first = rows[0].toMap();
  EXPECT_EQ(first.size(), 11);
  EXPECT_EQ(first["number"], 1);
  EXPECT_EQ(first["name"], "DISPLAY1");
  EXPECT_EQ(first["primary"], true);
  EXPECT_EQ(first["height"], 1080);
  EXPECT_EQ(first["availableHeight"], 1040);
}

TEST(ScreenDescriptors, DialogGeometryFallsBackToThePrimaryScreen) {
  const struct {
    int index;
    QRect expected;
  } rows[] = {{-1, QRect(0, 0, 1920, 1040)},
              {0, QRect(0, 0, 1920, 1040)},
              {1, QRect(1920, 0, 1280, 720)},
              {2, QRect(0, 0, 1920, 1040)},  // a screen since unplugged
              {99, QRect(0, 0, 1920, 1040)}};
  for (const auto& row : rows) EXPECT_EQ(dialogScreenGeometry(kTwoScreens, row.index), row.expected) << row.index;
}

TEST(ScreenDescriptors, NoScreensGiveEmptyFormsAndTheEmptyRectangle) {
  EXPECT_TRUE(screenDescriptorsJson({}).isEmpty());
  EXPECT_TRUE(dialogScreenLabels({}).isEmpty());
  EXPECT_TRUE(screenRows({}).isEmpty());
  const QRect empty = dialogScreenGeometry({}, -1);
  EXPECT_EQ(empty.x(), 0);
  EXPECT_EQ(empty.y(), 0);
  EXPECT_EQ(empty.width(), 0);
  EXPECT_EQ(empty.height(), 0);
}

// The toolkit's own screens, in a child on the two-screen offscreen
// configuration: one screen named DISPLAY1 and one with a blank name.
TEST(TwoOffscreenScreens, DescribeTheToolkitsOwnScreens) {
  QProcessEnvironment twoScreens;
  twoScreens.insert(QStringLiteral("QT_QPA_PLATFORM"),
                    QStringLiteral("offscreen:configfile=" KOLO_TWO_SCREENS_CONFIG));
  const ChildRun run = rerunInChild(QStringLiteral("TwoOffscreenScreensInChild.*"), twoScreens);
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

class TwoOffscreenScreensInChild : public ::testing::Test {
 protected:
  void SetUp() override {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    named_ = screens[0]->name() == "DISPLAY1" ? 0 : 1;
    blank_ = 1 - named_;
  }
  int named_ = 0;
  int blank_ = 1;
};

TEST_F(TwoOffscreenScreensInChild, DescriptorsFollowTheToolkitsList) {
  const QList<ScreenDescriptor> screens = collectScreenDescriptors();
  ASSERT_EQ(screens.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(screens[i].index, i);
    EXPECT_EQ(screens[i].primary, QGuiApplication::screens()[i] == QGuiApplication::primaryScreen());
  }
  EXPECT_EQ(screens[named_].name, "DISPLAY1");
  EXPECT_EQ(screens[named_].geometry, QRect(0, 0, 1920, 1080));
  EXPECT_EQ(screens[blank_].name, QStringLiteral("Monitor %1").arg(blank_ + 1));
  EXPECT_EQ(screens[blank_].geometry, QRect(1920, 0, 1280, 720));
  EXPECT_EQ(dialogScreenLabels(screens)[named_], QStringLiteral("[%1] - DISPLAY1  1920x1080").arg(named_ + 1));
  EXPECT_EQ(screenDescriptorsJson(screens)[blank_].toObject()["name"], screens[blank_].name);
}

TEST_F(TwoOffscreenScreensInChild, DialogGeometryAsksTheScreensAfresh) {
  EXPECT_EQ(dialogScreenGeometry(blank_), QRect(1920, 0, 1280, 720));
  EXPECT_EQ(dialogScreenGeometry(named_), QRect(0, 0, 1920, 1080));
  const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(dialogScreenGeometry(-1), primary);
  EXPECT_EQ(dialogScreenGeometry(5), primary);
}

}  // namespace
