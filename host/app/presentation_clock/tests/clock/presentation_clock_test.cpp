#include "presentation_clock/presentation_clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

namespace kolo::qtquick {
namespace {

class PresentationClockTest : public ::testing::Test {
 protected:
  void SetUp() override { clock.setMonotonicClock([this] { return now; }); }
  double sampleAt(double at) {
    now = at;
    clock.sample();
    return clock.sourceTime();
  }

  double now = 1000;
  KoloPresentationClock clock;
};

TEST_F(PresentationClockTest, ExtrapolatesForAtMost250Milliseconds) {
  clock.anchor(10000, 1.0, true, 60000);
  EXPECT_EQ(sampleAt(1100), 10100);
  EXPECT_EQ(sampleAt(1400), 10250);
}

TEST_F(PresentationClockTest, SmallDisagreementsFadeOutOver100Milliseconds) {
  clock.anchor(10000, 1.0, true, 60000);
  EXPECT_EQ(sampleAt(1100), 10100);
  clock.anchor(10080, 1.0, true, 60000);  // shown 10,100: correction +20
  EXPECT_EQ(sampleAt(1150), 10080 + 50 + 10);
  EXPECT_EQ(sampleAt(1200), 10080 + 100);
}

TEST_F(PresentationClockTest, CorrectionsNeedSmallStepsAValidRateAndRunningBeforeAndAfter) {
  struct Case {
    const char* name;
    bool advancingBefore;
    double rate;
    double report;
    double expected;  // 50 ms after the report
  };
  // Anchored at 10,000 and re-anchored at the same instant.
  for (const Case& c : {Case{"60 ms at rate 1", true, 1.0, 10060, 10110},
                        Case{"60 ms at rate 2", true, 2.0, 9940, 9940 + 100 + 30},
                        Case{"from stopped", false, 1.0, 10020, 10070},
                        Case{"NaN rate", true, std::nan(""), 10020, 10070},
                        Case{"zero rate", true, 0.0, 10020, 10070}}) {
    KoloPresentationClock fresh;
    double t = 0;
    fresh.setMonotonicClock([&t] { return t; });
    fresh.anchor(10000, c.rate, c.advancingBefore, 0);
    fresh.anchor(c.report, c.rate, true, 0);
    t = 50;
    fresh.sample();
    EXPECT_DOUBLE_EQ(fresh.sourceTime(), c.expected) << c.name;
  }
}

TEST_F(PresentationClockTest, PositionsAreClampedIntoTheMedia) {
  QSignalSpy advancing(&clock, &KoloPresentationClock::advancingChanged);
  clock.anchor(70000, 1.0, false, 60000);
  EXPECT_EQ(clock.sourceTime(), 60000);
  clock.anchor(-5, 1.0, false, 60000);
  EXPECT_EQ(clock.sourceTime(), 0);
  clock.anchor(std::nan(""), 1.0, false, 0);
  EXPECT_EQ(clock.sourceTime(), 0);
  clock.anchor(999999, 1.0, false, 0);
  EXPECT_EQ(clock.sourceTime(), 999999);
  EXPECT_EQ(advancing.count(), 0);
}

TEST_F(PresentationClockTest, ResetWhileAdvancingExtrapolatesFromTheNewPosition) {
  clock.anchor(10000, 1.0, true, 0);
  QSignalSpy times(&clock, &KoloPresentationClock::sourceTimeChanged);
  clock.reset(3000);
  EXPECT_EQ(clock.sourceTime(), 3000);
  EXPECT_TRUE(clock.advancing());
  EXPECT_EQ(sampleAt(1100), 3100);
  EXPECT_EQ(times.count(), 2);
}

}  // namespace
}  // namespace kolo::qtquick
