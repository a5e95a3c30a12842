// The three echo values as readers see them: held in range, read back as stored.
#include "operator_state/operator_state.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolo::qtquick {
namespace {

TEST(EchoProperties, ReadBackWhatWasStoredWithinRange) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* property;
    double written;
    double read;
  };
  const Case cases[] = {
      {"echoMix", 0.55, 0.28},
      {"echoMix", -0.1, 0.0},
      {"echoMix", 0.137, 0.137},
      {"echoMix", std::nan(""), 0.0},
      {"echoDelayMilliseconds", 10, 40},
      {"echoDelayMilliseconds", 5000, 2000},
      {"echoDelayMilliseconds", 185, 185},
      {"echoDelayMilliseconds", inf, 320},
      {"echoFeedback", 0.9, 0.55},
      {"echoFeedback", -inf, 0.22},
  };
  for (const Case& c : cases) {
    KoloQtQuickOperatorState state;
    state.setProperty(c.property, c.written);
    EXPECT_EQ(state.property(c.property).toDouble(), c.read) << c.property << " " << c.written;
  }
}

TEST(EchoProperties, InitialValuesReadsAndProfilesLeaveThemAlone) {
  KoloQtQuickOperatorState state;
  EXPECT_EQ(state.echoMix(), 0.0);
  EXPECT_EQ(state.echoDelayMilliseconds(), 320.0);
  EXPECT_EQ(state.echoFeedback(), 0.22);

  state.setEchoMix(0.2);
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state.property("echoMix").toDouble(), 0.2);
  state.setEchoDelayMilliseconds(320 + 1e-10);  // equal within the relative test
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(state.echoDelayMilliseconds(), 320.0);

  const QJsonObject snapshot = state.currentProfileSettings();
  for (const char* key : {"echoMix", "echoDelayMilliseconds", "echoFeedback"}) EXPECT_FALSE(snapshot.contains(key));
  state.applyProfileSettings(QJsonObject{{"echoMix", 0.0}, {"echoFeedback", 0.5}});
  EXPECT_EQ(state.echoMix(), 0.2);
  EXPECT_EQ(state.echoFeedback(), 0.22);
}

}  // namespace
}  // namespace kolo::qtquick
