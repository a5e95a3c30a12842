// Display preferences and dialog flags on the operator state.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "settings/settings_fixture.h"
#include "theme_test_access.h"

#include <QFont>
#include <QGuiApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>

#include <cmath>
#include <functional>

namespace kolo::qtquick {
namespace {

using DisplayPreferencesTest = SettingsTest;

TEST_F(DisplayPreferencesTest, WritersClampReportAndSkipUnchangedValues) {
  KoloQtQuickOperatorState state;
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  QSignalSpy appearance(&state, &KoloQtQuickOperatorState::appearanceChanged);
  struct Step {
    const char* name;
    std::function<void()> apply;
    const char* status;
    int changedSignals;
    int appearanceSignals;
  };
  const Step steps[] = {
      {"label icon trimmed", [&] { state.setCommandLabelMode(" icon "); },
       "Command labels set to icon", 1, 0},
      {"capitalised Text is both", [&] { state.setCommandLabelMode("Text"); },
       "Command labels set to both", 1, 0},
      {"same labels", [&] { state.setCommandLabelMode("both"); }, "Command labels set to both", 0,
       0},
      {"area label", [&] { state.setSingerCommandLabelMode("text"); }, "Command labels set to both",
       1, 0},
      {"font size clamped", [&] { state.setApplicationFontSize(40); },
       "Application font size 26 px", 0, 1},
      {"control height clamped", [&] { state.setInterfaceControlHeight(10); },
       "Control height 24 px", 0, 1},
      {"width scale tiny step", [&] { state.setInterfaceControlWidthScale(1.2004); },
       "Control height 24 px", 0, 0},
      {"width scale two decimals", [&] { state.setInterfaceControlWidthScale(1.5); },
       "Control width scale 1.50x", 0, 1},
      {"go colour", [&] { state.setPlaybackGoColor(" #18a95a "); }, "Playback GO color updated", 1,
       1},
      {"same go colour still announced", [&] { state.setPlaybackGoColor("#18A95A"); },
       "Playback GO color updated", 1, 0},
      {"go colour name", [&] { state.setPlaybackGoColor("green"); },
       "Playback signal colors must be #RRGGBB", 1, 0},
      {"pane clamped", [&] { state.setSettingsPaneIndex(20); },
       "Playback signal colors must be #RRGGBB", 1, 0},
      {"about shown", [&] { state.showAboutDialog(); }, "About Kolo Karaoke visible", 1, 0},
      {"about shown again", [&] { state.showAboutDialog(); }, "About Kolo Karaoke visible", 1, 0},
      {"settings hidden", [&] { state.hideSettingsDialog(); }, "Settings hidden", 1, 0},
  };
  for (const Step& step : steps) {
    changed.clear();
    appearance.clear();
    step.apply();
    EXPECT_EQ(state.status(), step.status) << step.name;
    EXPECT_EQ(changed.count(), step.changedSignals) << step.name;
    EXPECT_EQ(appearance.count(), step.appearanceSignals) << step.name;
  }
  EXPECT_EQ(state.libraryCommandLabelMode(), "both");
  EXPECT_EQ(state.singerCommandLabelMode(), "text");
  EXPECT_EQ(QGuiApplication::font().pixelSize(), 26);
  EXPECT_EQ(state.settingsPaneIndex(), 14);
  EXPECT_TRUE(state.aboutDialogVisible());
  EXPECT_EQ(storedValue("playback/goColor"), "#18A95A");
  EXPECT_EQ(storedValue("application/settingsPaneIndex").toInt(), 14);
}

class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

TEST_F(DisplayPreferencesTest, PlaybackTimesSwitchesAndTheSoundCatalogue) {
  KoloQtQuickOperatorState state;
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  QSignalSpy controls(&state, &KoloQtQuickOperatorState::playbackControlsChanged);
  state.setJogSeconds(0);
  EXPECT_EQ(state.jogSeconds(), 1);
  EXPECT_EQ(state.status(), "Jog interval 1 seconds");
  state.setIntroFadeSeconds(45);
  EXPECT_EQ(state.introFadeSeconds(), 30);
  state.setOutroFadeSeconds(-2);
  EXPECT_EQ(state.outroFadeSeconds(), 0);
  EXPECT_EQ(controls.count(), 2);
  EXPECT_EQ(changed.count(), 0);

  state.setTitleCaseSingerNames(false);
  state.setTitleCaseSingerNames(false);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(storedValue("workflow/titleCaseSingerNames").toBool(), false);

  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("https", &recorder, "open");
  state.browseSoundboardCatalog();
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(state.status(), "Opened free sound catalog");
}

TEST_F(DisplayPreferencesTest, AppVolumeAndTheOperatorLyricColours) {
  KoloQtQuickOperatorState state;
  const struct {
    double volume;
    double stored;
    const char* status;
  } volumes[] = {{0.555, 0.555, "App volume 56%"}, {2.0, 1.0, "App volume 100%"}, {std::nan(""), 1.0, "App volume 100%"},
                 {-1.0, 0.0, "App volume 0%"}};
  for (const auto& v : volumes) {
    state.setAppVolume(v.volume);
    EXPECT_EQ(state.appVolume(), v.stored) << v.volume;
    EXPECT_EQ(state.status(), v.status) << v.volume;
  }

  // The karaoke track's volume, kept in the core and written by the meter and the transport bar.
  QSignalSpy controls(&state, &KoloQtQuickOperatorState::playbackControlsChanged);
  const struct {
    double volume;
    double stored;
    const char* status;
  } music[] = {{0.456, 0.456, "Music volume 46%"}, {7.0, 1.0, "Music volume 100%"}, {std::nan(""), 1.0, "Music volume 100%"},
               {-0.5, 0.0, "Music volume 0%"}};
  for (const auto& v : music) {
    EXPECT_TRUE(state.setProperty("musicVolume", v.volume));
    EXPECT_EQ(state.musicVolume(), v.stored) << v.volume;
    EXPECT_EQ(kolo_core_music_volume(state.coreHandle()), v.stored) << v.volume;
    EXPECT_EQ(state.status(), v.status) << v.volume;
  }
  EXPECT_EQ(controls.count(), 3) << "an unchanged volume announces nothing";

  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  state.setOperatorLyricsLightBackgroundColor("  #a1b2c3 ");
  EXPECT_EQ(state.operatorLyricsLightBackgroundColor(), "#A1B2C3");
  EXPECT_EQ(changed.count(), 1);
  state.setOperatorLyricsLightBackgroundColor("#A1B2C3");
  state.setOperatorLyricsDarkBackgroundColor("green");
  EXPECT_EQ(changed.count(), 1) << "an unchanged or invalid colour is dropped silently";
  EXPECT_EQ(state.operatorLyricsDarkBackgroundColor(), "#1A1A1A");

  state.setAppearanceMode("dark");
  EXPECT_EQ(state.operatorLyricsBackgroundColor(), "#1A1A1A");
  EXPECT_EQ(state.operatorLyricsTextColor(), "#FFFFFF");
  state.setAppearanceMode("light");
  EXPECT_EQ(state.operatorLyricsBackgroundColor(), "#A1B2C3");
  EXPECT_EQ(state.operatorLyricsTextColor(), state.operatorLyricsLightTextColor());
}

}  // namespace
}  // namespace kolo::qtquick

#include "display_preferences_test.moc"
