#include "transport/primary_control.h"

#include <gtest/gtest.h>

namespace kolo::transport {
namespace {

TEST(PrimaryControlDecision, ProtectionTable) {
  struct Case {
    const char* name;
    PrimaryControlInputs in;
    bool arm, execute, confirm, stop;
    const char* text;
  };
  const QString dc = QStringLiteral("doubleClick");
  const QString cf = QStringLiteral("confirmation");
  const QString none = QStringLiteral("none");
  const Case cases[] = {
      {"first press arms a start", {false, true, dc, false, false, false}, true, false, false, false,
       "Activate Play again"},
      {"second press in the window starts", {false, true, dc, true, false, true}, false, true, false, false, ""},
      {"second press after the window arms again", {false, true, dc, true, false, false}, true, false, false, false,
       "Activate Play again"},
      {"an armed start no longer matches a live transport", {true, true, dc, true, false, true}, true, false, false,
       false, "Activate Stop again"},
      {"armed stop in the window stops", {true, true, dc, true, true, true}, false, true, false, true, ""},
      {"confirmation asks for a stop", {true, true, cf, false, false, false}, false, false, true, false,
       "Confirm stopping playback"},
      {"confirmation asks for a start", {false, true, cf, false, false, false}, false, false, true, false,
       "Confirm starting playback"},
      {"safety off runs a confirmation mode at once", {true, false, cf, false, false, false}, false, true, false, true,
       ""},
      {"safety off runs double-click at once", {false, false, dc, false, false, false}, false, true, false, false, ""},
      {"no protection", {true, true, none, false, false, false}, false, true, false, true, ""},
  };
  for (const Case& c : cases) {
    const PrimaryControlDecision d = primaryControlDecision(c.in);
    EXPECT_EQ(d.arm, c.arm) << c.name;
    EXPECT_EQ(d.execute, c.execute) << c.name;
    EXPECT_EQ(d.confirm, c.confirm) << c.name;
    EXPECT_EQ(d.stop, c.stop) << c.name;
    EXPECT_EQ(d.start, c.execute && !c.stop) << c.name;
    EXPECT_EQ(d.text, QString::fromUtf8(c.text)) << c.name;
  }
  EXPECT_EQ(primaryControlDecision({true, true, cf, false, false, false}).actionName, QStringLiteral("stop"));
}

TEST(PrimaryPlaybackTexts, TitleAndConfirmationByStateAndLabel) {
  const QString label = performanceLabel(QStringLiteral("Ann"), QStringLiteral("Song"));
  EXPECT_EQ(label, QStringLiteral("Ann - Song"));
  EXPECT_EQ(performanceLabel({}, QStringLiteral("Song")), QStringLiteral("Song"));
  EXPECT_EQ(performanceLabel(QStringLiteral("Ann"), {}), QStringLiteral("Ann"));
  struct Case {
    bool active, armed;
    QString label;
    const char* title;
  };
  const Case cases[] = {
      {true, true, {}, "Stop again"},           {true, true, label, "Stop Ann - Song again"},
      {true, false, {}, "Stop"},                {true, false, label, "Stop Ann - Song"},
      {false, true, {}, "Play again"},          {false, true, label, "Start Ann - Song again"},
      {false, false, {}, "Load next"},          {false, false, label, "Start Ann - Song"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(primaryPlaybackButtonTitle(c.active, c.armed, c.label), QString::fromUtf8(c.title));
  EXPECT_EQ(primaryPlaybackConfirmationText(true, {}), QStringLiteral("Stop the current performance?"));
  EXPECT_EQ(primaryPlaybackConfirmationText(false, {}), QStringLiteral("Load and start the next eligible singer?"));
  EXPECT_EQ(primaryPlaybackConfirmationText(true, label), QStringLiteral("Stop Ann - Song?"));
  EXPECT_EQ(primaryPlaybackConfirmationText(false, label), QStringLiteral("Start Ann - Song?"));
}

TEST(StartStopProtection, TrimmedExactWordsElseNone) {
  EXPECT_EQ(normalizeStartStopProtection(QStringLiteral("  confirmation ")), QStringLiteral("confirmation"));
  EXPECT_EQ(normalizeStartStopProtection(QStringLiteral("doubleClick")), QStringLiteral("doubleClick"));
  EXPECT_EQ(normalizeStartStopProtection(QStringLiteral("DoubleClick")), QStringLiteral("none"));
  EXPECT_EQ(normalizeStartStopProtection(QStringLiteral("always")), QStringLiteral("none"));
  EXPECT_EQ(normalizeStartStopProtection({}), QStringLiteral("none"));
}

}  // namespace
}  // namespace kolo::transport
