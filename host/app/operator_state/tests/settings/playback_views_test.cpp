#include "operator_state/operator_state.h"
#include "settings_fixture.h"

#include <QSignalSpy>

#include <functional>

namespace kolo::qtquick {
namespace {

// Both focal surfaces follow one flag pair: each view clears the others,
// and asking for the view already shown says and signals nothing.
TEST_F(SettingsTest, ThePlaybackViewsAreExclusive) {
  KoloQtQuickOperatorState state;
  using Step = std::function<void()>;
  struct Case {
    const char* name;
    Step show;
    bool equalizer;
    bool remote;
    const char* status;
  };
  const Case steps[] = {
      {"equaliser", [&] { state.showEqualizer(); }, true, false, "15 band EQ visible"},
      {"remote from the equaliser", [&] { state.showRemoteRequests(); }, false, true, "Remote requests visible"},
      {"equaliser from remote", [&] { state.showEqualizer(); }, true, false, "15 band EQ visible"},
      {"lyrics", [&] { state.showLyrics(); }, false, false, "Playback lyrics visible"},
  };
  for (const Case& step : steps) {
    QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
    step.show();
    EXPECT_EQ(state.equalizerVisible(), step.equalizer) << step.name;
    EXPECT_EQ(state.remoteRequestsVisible(), step.remote) << step.name;
    EXPECT_EQ(state.status(), QLatin1String(step.status)) << step.name;
    EXPECT_EQ(changed.count(), 1) << step.name;
  }
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  state.showLyrics();
  state.showEqualizer();
  state.showEqualizer();
  EXPECT_EQ(changed.count(), 1) << "a view already shown changes nothing";
}

}  // namespace
}  // namespace kolo::qtquick
