#include "audience/audience_placement.h"

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

struct Placed {
  int index;
  bool visible;
  bool fullscreen;
  const char* message;
};

void expectPlacement(const AudiencePlacement& p, const Placed& want, const char* name) {
  EXPECT_EQ(p.screenIndex, want.index) << name;
  EXPECT_EQ(p.visible, want.visible) << name;
  EXPECT_EQ(p.fullscreen, want.fullscreen) << name;
  EXPECT_EQ(p.message, want.message) << name;
}

TEST(AudiencePlacementRules, Transitions) {
  expectPlacement(audienceShownPlacement(0, false, 1), {0, true, false, "Audience window visible"}, "one display");
  expectPlacement(audienceShownPlacement(0, true, 2), {1, true, true, "Audience window visible"}, "two displays");
  expectPlacement(audienceShownPlacement(5, false, 3), {0, true, false, "Audience window visible"}, "missing");
  expectPlacement(audienceShownPlacement(0, false, 0), {0, true, false, "Audience window visible"}, "no display");
  expectPlacement(audienceHiddenPlacement(2), {2, false, false, "Audience window hidden"}, "hide");
  expectPlacement(audienceToggledPlacement(0, true, true), {0, false, false, "Audience window hidden"}, "toggle off");
  expectPlacement(audienceToggledPlacement(0, false, false), {0, true, false, "Audience window visible"}, "toggle on");
  expectPlacement(setAudienceFullscreenState(1, false), {1, true, true, "Audience fullscreen"}, "fullscreen");
  expectPlacement(setAudienceFullscreenState(1, true), {1, true, false, "Audience windowed"}, "windowed");
}

TEST(AudiencePlacementRules, LabelsAndTopLeft) {
  const QList<AudienceScreen> screens{{"  Main  ", QRect(0, 0, 1920, 1080)}, {"", QRect(1920, 0, 1280, 720)}};
  EXPECT_EQ(displayLabel(screens), (QStringList{"1: Main (1920 x 1080)", "2: Display 2 (1280 x 720)"}));
  EXPECT_EQ(displayLabel({{"%2", QRect(0, 0, 10, 20)}}), QStringList{"1: %2 (10 x 20)"});
  EXPECT_EQ(audienceScreenTopLeft(screens, 1, QRect(5, 5, 10, 10)), QPoint(1920, 0));
  EXPECT_EQ(audienceScreenTopLeft(screens, 4, QRect(5, 6, 10, 10)), QPoint(5, 6));
  EXPECT_EQ(audienceScreenTopLeft({}, 0, QRect()), QPoint(0, 0));
}

TEST(AudiencePlacementRules, SummaryForTheTonightBar) {
  const QStringList two{"1: Main (1920 x 1080)", "2: Projector (1280 x 720)"};
  struct Case {
    bool visible, fullscreen;
    int index;
    QStringList labels;
    int displays;
    const char* value;
    const char* state;
    const char* fix;
    bool fixVisible;
  };
  const Case cases[] = {
      {false, false, 1, two, 2, "Hidden", "warn", "Show", true},
      {true, false, 1, two, 2, "Windowed - 2: Projector (1280 x 720)", "ok", "Set", false},
      {true, false, 0, two, 2, "Windowed - operator display", "warn", "Set", false},
      {true, true, 0, {"1: Main (1920 x 1080)"}, 1, "Fullscreen fallback", "ok", "Set", false},
      {true, true, 0, {}, 0, "Fullscreen - display missing", "warn", "Set", true},
      {true, false, 2, two, 3, "Windowed - Display", "ok", "Set", false},
  };
  for (const Case& c : cases) {
    const QVariantMap row = audienceDisplayStatusText(c.visible, c.fullscreen, c.index, c.labels, c.displays);
    EXPECT_EQ(row.value("value"), c.value);
    EXPECT_EQ(row.value("state"), c.state) << c.value;
    EXPECT_EQ(row.value("fixLabel"), c.fix) << c.value;
    EXPECT_EQ(row.value("fixVisible").toBool(), c.fixVisible) << c.value;
    EXPECT_EQ(row.value("target"), c.visible ? "audience-settings" : "audience-show") << c.value;
  }
}

}  // namespace
}  // namespace kolo::qtquick
