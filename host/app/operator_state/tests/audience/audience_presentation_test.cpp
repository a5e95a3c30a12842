#include "audience/audience_access.h"
#include "testing/child_run.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryFile>

namespace kolo::qtquick {
namespace {

struct Spies {
  explicit Spies(KoloQtQuickOperatorState& state)
      : presented(&state, &KoloQtQuickOperatorState::audiencePresentationChanged),
        changed(&state, &KoloQtQuickOperatorState::changed) {}
  QSignalSpy presented;
  QSignalSpy changed;
};

TEST_F(AudienceStateTest, PropertyWritesNormaliseAndStopOnNoChange) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  struct Case {
    const char* property;
    QVariant written;
    QVariant read;
    const char* status;  // nullptr: no write at all; "": no sentence
    bool timer;
  };
  const Case cases[] = {
      {"audienceMarqueeSpeed", 0, 1, "Audience marquee speed 1 px/s", true},
      {"audienceMarqueeSpeed", 0, 1, nullptr, false},
      {"audienceMarqueeSingerCount", 1, 1, "Audience marquee will show 1 upcoming singer", false},
      {"audienceMarqueeSingerCount", 25, 20, "Audience marquee will show 20 upcoming singers", false},
      {"audienceBackgroundColor", "blue", "#000000", nullptr, false},
      {"audienceBackgroundColor", "#ff8800", "#FF8800", "", false},
      {"audienceMarqueeDirection", "right", "leftToRight", "Audience marquee direction updated", false},
      {"audienceMarqueeDirection", "sideways", "rightToLeft", "Audience marquee direction updated", false},
      {"audienceTextShadowStrength", 0.72005, 0.72, nullptr, false},
      {"audienceTextShadowStrength", 0.5, 0.5, "", true},
      {"lyricDisplayScale", 9.0, 1.5, "", true},
      {"audienceProgressBarPosition", " Bottom ", "bottom", "", false},
      {"audienceProgressBarThickness", 40, 12, "", true},
      {"audienceMarqueeAtTop", true, true, "Audience marquee moved to top", false},
      {"audienceMarqueeEnabled", false, false, "Audience marquee disabled", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    Spies spies(state);
    access.setStatus("before");
    state.setProperty(c.property, c.written);
    EXPECT_EQ(state.property(c.property), c.read);
    EXPECT_EQ(spies.presented.count(), c.status ? 1 : 0);
    const QString expected = !c.status ? "before" : *c.status ? c.status : "before";
    EXPECT_EQ(state.status(), expected);
    EXPECT_EQ(access.settingsSavePending(), c.timer);
    state.flushControlSettings();
  }
  EXPECT_EQ(storedValue("audience/marqueeSpeed").toInt(), 1);
  EXPECT_EQ(storedValue("audience/backgroundColor").toString(), "#FF8800");
}

TEST_F(AudienceStateTest, TextFieldOperationsAlwaysSaveAndPublish) {
  KoloQtQuickOperatorState state;
  Spies spies(state);
  state.setAudienceTextField(5, "x");
  state.setAudienceTextField(-1, "x");
  EXPECT_EQ(spies.presented.count(), 0);
  state.setAudienceTextField(0, state.audienceTextFields().first());
  EXPECT_EQ(spies.presented.count(), 1);
  EXPECT_EQ(state.status(), "Audience message updated");
  state.setAudienceTextFieldColor(1, "not a colour");
  EXPECT_EQ(state.audienceTextColors()[1], "#FFFFFF");
  EXPECT_EQ(state.status(), "Audience message colour updated");
  state.setAudienceTextFieldBorderColor(2, "#00ff00");
  EXPECT_EQ(state.audienceTextBorderColors()[2], "#00FF00");
  EXPECT_EQ(storedValue("audience/textBorderColors").toStringList()[2], "#00FF00");
  state.setAudienceTextFieldFontSize(0, 500);
  EXPECT_EQ(state.audienceTextFieldFontSizes()[0].toDouble(), 220);
}

TEST_F(AudienceStateTest, DraggingPublishesLiveAndSavesOnRelease) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  Spies spies(state);
  access.setStatus("before");
  state.setAudienceTextFieldPosition(2, 120.4, 300.2, true);
  EXPECT_EQ(spies.presented.count(), 0);
  state.setAudienceTextFieldPosition(2, 500, 300, false);
  EXPECT_EQ(spies.presented.count(), 1);
  EXPECT_EQ(state.audienceTextFieldXPositions()[2].toInt(), 500);
  EXPECT_EQ(state.status(), "before");
  EXPECT_FALSE(access.settingsSavePending());
  state.setAudienceTextFieldPosition(2, 510, 300, true);
  EXPECT_EQ(state.status(), "Audience message position updated");
  EXPECT_TRUE(access.settingsSavePending());
  state.resetAudienceTextFieldPosition(2);
  EXPECT_EQ(state.audienceTextFieldXPositions()[2].toInt(), 120);
  EXPECT_EQ(state.audienceTextFieldYPositions()[2].toInt(), 300);
  EXPECT_EQ(storedValue("audience/textFieldXPositions").toList()[2].toInt(), 120);
}

TEST_F(AudienceStateTest, ResetRestoresDefaultsButKeepsMarqueeTextColoursAndScreen) {
  KoloQtQuickOperatorState state;
  state.setAudienceMarqueeText("  Tonight only  ");
  state.setAudienceMarqueeSpeed(90);
  state.setAudienceTextField(0, "Changed");
  state.setSingerLyricColorCount(2);
  state.setScheduledAudienceAds({QVariantMap{{"title", "Ad"}}});
  Spies spies(state);
  QSignalSpy cards(&state, &KoloQtQuickOperatorState::scheduledAudienceAdsChanged);
  QSignalSpy active(&state, &KoloQtQuickOperatorState::scheduledAudienceAdChanged);
  state.resetAudienceSettings();
  EXPECT_EQ(state.audienceMarqueeSpeed(), 36);
  EXPECT_EQ(state.audienceProgressBarThickness(), 4);
  EXPECT_EQ(state.audienceTextFields().first(), "Welcome");
  EXPECT_TRUE(state.scheduledAudienceAds().isEmpty());
  EXPECT_EQ(state.singerLyricColors().size(), 2);
  EXPECT_EQ(OperatorStateTestAccess(state).audience().marqueeText, "Tonight only");
  EXPECT_EQ(state.status(), "Audience settings reset");
  EXPECT_EQ(cards.count(), 1);
  EXPECT_EQ(active.count(), 1);
  EXPECT_EQ(spies.presented.count(), 1);
  EXPECT_EQ(spies.changed.count(), 0);
}

TEST_F(AudienceStateTest, TheMarqueeIsComposedAfreshNotTheStoredText) {
  KoloQtQuickOperatorState state;
  state.setAudienceMarqueeText("Stored only");
  EXPECT_EQ(state.audienceMarqueeText(), "Welcome  |  Up next: add singers to the queue");
  EXPECT_EQ(storedValue("audience/marqueeText").toString(), "Stored only");
  emit state.changed();
  EXPECT_EQ(state.audienceNowPlayingLine(), "Ready for the next singer");
  EXPECT_EQ(state.audienceUpNextLine(), "No queued songs");
}

TEST_F(AudienceStateTest, SingerLyricColours) {
  KoloQtQuickOperatorState state;
  Spies spies(state);
  state.setSingerLyricColors(QStringList(6, "#000000"));
  state.setSingerLyricColor(1, "teal");  // back to its default, which it already is
  state.setSingerLyricColor(5, "#000000");
  EXPECT_EQ(spies.presented.count(), 0);
  EXPECT_EQ(state.singerLyricColors(), defaultSingerLyricColors());
  state.setSingerLyricColorCount(2);
  EXPECT_EQ(state.singerLyricColors(), (QStringList{"#56B4E9", "#E69F00"}));
  state.setSingerLyricColor(0, "#00ff00");
  state.setSingerLyricColorCount(4);
  EXPECT_EQ(state.singerLyricColors(), (QStringList{"#00FF00", "#E69F00", "#009E73", "#D55E00"}));
  state.setSingerLyricColorCount(6);
  state.setSingerLyricColorCount(-1);
  EXPECT_EQ(state.singerLyricColors().size(), 4);
  state.setSingerLyricColorCount(0);
  EXPECT_TRUE(state.singerLyricColors().isEmpty());
  EXPECT_FALSE(storedValue("audience/singerLyricColors").isValid());
  state.resetSingerLyricColors();
  EXPECT_EQ(state.singerLyricColors(), defaultSingerLyricColors());
  EXPECT_EQ(spies.presented.count(), 5);
}

TEST_F(AudienceStateTest, OneDisplayPlacement) {
  KoloQtQuickOperatorState state;
  state.showAudience();
  EXPECT_TRUE(state.audienceVisible());
  EXPECT_EQ(state.audienceScreenIndex(), 0);
  EXPECT_EQ(state.status(), "Audience window visible");
  state.toggleAudienceFullscreen();
  EXPECT_TRUE(state.audienceFullscreen());
  state.toggleAudience();
  EXPECT_FALSE(state.audienceVisible());
  EXPECT_FALSE(state.audienceFullscreen());
  state.toggleAudienceFullscreen();
  EXPECT_TRUE(state.audienceVisible());
  EXPECT_TRUE(state.audienceFullscreen());
  state.hideAudience();
  EXPECT_EQ(state.status(), "Audience window hidden");
}

TEST(AudiencePlacementOnScreens, RunsOnThreeOffscreenScreens) {
  QTemporaryFile config;
  ASSERT_TRUE(config.open());
  config.write(R"({"screens":[)"
               R"({"name":"Main","x":0,"y":0,"width":800,"height":600,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},)"
               R"({"name":"Projector","x":800,"y":0,"width":1280,"height":720,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},)"
               R"({"name":"Side","x":2080,"y":0,"width":640,"height":480,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
  config.close();
  QProcessEnvironment screens;
  screens.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
  const ChildRun run = rerunInChild("AudiencePlacementInChild.*", screens);
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

class AudiencePlacementInChild : public AudienceStateTest {};

TEST_F(AudiencePlacementInChild, ShowCycleAndChooseDisplays) {
  ASSERT_EQ(QGuiApplication::screens().size(), 3);
  KoloQtQuickOperatorState state;
  // The platform decides the order; the labels follow it.
  QStringList labels;
  for (QScreen* screen : QGuiApplication::screens())
    labels.append(QStringLiteral("%1: %2 (%3 x %4)")
                      .arg(QString::number(labels.size() + 1), screen->name(), QString::number(screen->size().width()),
                           QString::number(screen->size().height())));
  EXPECT_EQ(state.audienceScreenNames(), labels);
  state.toggleAudience();
  EXPECT_EQ(state.audienceScreenIndex(), 0);
  state.hideAudience();
  state.showAudience();
  EXPECT_EQ(state.audienceScreenIndex(), 1);
  EXPECT_EQ(state.audienceScreenX(), QGuiApplication::screens()[1]->geometry().x());
  // The show moves the index without saving it.
  EXPECT_FALSE(storedValue("audience/screenIndex").isValid());

  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  state.setAudienceScreenIndex(7);
  EXPECT_EQ(state.audienceScreenIndex(), 2);
  EXPECT_EQ(state.status(), "Audience moved to " + labels[2]);
  EXPECT_EQ(storedValue("audience/screenIndex").toInt(), 2);
  state.setAudienceScreenIndex(2);
  EXPECT_EQ(changed.count(), 1);

  QList<int> visited;
  for (int i = 0; i < 3; ++i) {
    state.cycleAudienceDisplay();
    visited.append(state.audienceScreenIndex());
  }
  EXPECT_EQ(visited, (QList<int>{1, 2, 1}));
  EXPECT_EQ(state.audienceScreenX(), QGuiApplication::screens()[1]->geometry().x());
}

}  // namespace
}  // namespace kolo::qtquick
