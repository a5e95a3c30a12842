#include "audience/audience_settings.h"
#include "audience/audience_texts.h"

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

// The defaults borrow unrelated core constants; every one is pinned here.
TEST(AudienceDefaults, EveryResetValue) {
  const AudienceDefaults d = defaultAudienceSettings();
  EXPECT_TRUE(d.marqueeEnabled);
  EXPECT_EQ(d.marqueeSpeed, 36);
  EXPECT_EQ(d.marqueeDirection, "rightToLeft");
  EXPECT_EQ(d.marqueeSingerCount, 5);
  EXPECT_FALSE(d.marqueeAtTop);
  EXPECT_EQ(d.marqueeBackgroundColor, "#000000");
  EXPECT_EQ(d.marqueeTextColor, "#FFFFFF");
  EXPECT_EQ(d.backgroundColor, "#000000");
  EXPECT_EQ(d.textShadowStrength, 0.72);
  EXPECT_EQ(d.lyricDisplayScale, 1.0);
  EXPECT_EQ(d.lyricDisplayColor, "#FFFFFF");
  EXPECT_EQ(d.operatorLyricsLightBackgroundColor, "#E6E6E6");
  EXPECT_EQ(d.operatorLyricsLightTextColor, "#1A1A1A");
  EXPECT_EQ(d.operatorLyricsDarkBackgroundColor, "#1A1A1A");
  EXPECT_EQ(d.progressBarColor, "#FFFFFF");
  EXPECT_EQ(d.progressBarThickness, 4);
  EXPECT_EQ(d.progressBarPosition, "top");
  EXPECT_EQ(d.scheduledAdIntervalSeconds, 120);
  EXPECT_EQ(d.scheduledAdDurationSeconds, 20);
  EXPECT_EQ(d.textFields, (QStringList{"Welcome", "Karaoke Night", "Get ready for the next singer", "", ""}));
  EXPECT_EQ(d.textFieldFontSizes, (QList<double>{58, 34, 34, 34, 34}));
  EXPECT_EQ(d.textFieldXPositions, (QList<int>{120, 120, 120, 120, 120}));
  EXPECT_EQ(d.textFieldYPositions, (QList<int>{120, 230, 300, 370, 440}));
  EXPECT_EQ(d.textColors, QStringList(5, "#FFFFFF"));
  EXPECT_EQ(d.textBackgroundColors, QStringList(5, "#000000"));
  EXPECT_EQ(d.textBorderColors, QStringList(5, "#FFFFFF"));
  const AudienceSettings fresh;
  EXPECT_EQ(fresh.marqueeText, "Welcome to Kolo");
  EXPECT_EQ(fresh.singerLyricColors, (QStringList{"#56B4E9", "#E69F00", "#009E73", "#D55E00", "#CC79A7"}));
  EXPECT_EQ(fresh.screenIndex, 0);
  EXPECT_EQ(maximumAudienceTextLength(), 512);
}

TEST(AudienceSingerLyricColors, InvalidEntriesTakeTheirPositionsDefault) {
  EXPECT_EQ(normalizeSingerLyricColors({"#00ff00", "red"}), (QStringList{"#00FF00", "#E69F00"}));
  const QStringList seven(7, "#123456");
  EXPECT_EQ(normalizeSingerLyricColors(seven), QStringList(5, "#123456"));
  EXPECT_TRUE(normalizeSingerLyricColors({}).isEmpty());
}

TEST(AudienceScreenIndexes, RotationClampAndFallback) {
  EXPECT_EQ(nextRotationIndex(7, 3), 0);
  EXPECT_EQ(nextRotationIndex(-5, 3), 1);
  EXPECT_EQ(nextRotationIndex(0, 0), 0);
  EXPECT_EQ(nextRotationIndex(1, 3), 2);
  EXPECT_EQ(clampAudienceScreenIndex(4, 2), 1);
  EXPECT_EQ(clampAudienceScreenIndex(-1, 2), 0);
  EXPECT_EQ(clampAudienceScreenIndex(3, 0), 0);
  EXPECT_EQ(indexOrZero(2, 2), 0);
  EXPECT_EQ(indexOrZero(1, 2), 1);
  EXPECT_EQ(indexOrZero(-1, 2), 0);
}

TEST(AudienceScreenTexts, NowPlayingAndUpNextLines) {
  EXPECT_EQ(audienceReadyText("", "Ann"), "Ready for the next singer");
  EXPECT_EQ(audienceReadyText("Blue Road", "Ann & Bo"), "Blue Road - Ann & Bo");
  EXPECT_EQ(audienceReadyText("Blue Road", ""), "Blue Road");
  struct Row {
    QString singer, title;
  };
  EXPECT_EQ(upNextText(QList<Row>{}), "No queued songs");
  EXPECT_EQ(upNextText(QList<Row>{{"", ""}, {"Bo", "Later"}}), "Up next: Singer - Untitled");
  // Substituted text is never searched for placeholders again.
  EXPECT_EQ(upNextText(QList<Row>{{"%2", "100%1 Pure"}}), "Up next: %2 - 100%1 Pure");
  EXPECT_EQ(audienceReadyText("50%1 off", "%2"), "50%1 off - %2");
}

TEST(AudienceScreenTexts, MarqueeLeadsWithTheNextPerformersEntry) {
  const QList<MarqueeQueueEntry> queue{{3, "Cy", "Old Town"}, {4, "Di", "Night Train"}, {5, "Ed", "Paper Sky"},
                                       {4, "Di", "Second Song"}};
  const QString sep = "  |  ";
  struct Case {
    const char* name;
    QString status, path, title;
    QList<MarqueeQueueEntry> entries;
    int next;
    int limit;
    QString expected;
  };
  const Case cases[] = {
      {"playing", "playing", "/m/a.mp4", "Blue Road", queue, 4, 2,
       "Now singing: Ann - Blue Road" + sep + "Up next: Di: Night Train" + sep + "Cy: Old Town"},
      {"paused", "paused", "/m/a.mp4", "Blue Road", {}, 0, 5,
       "Paused: Ann - Blue Road" + sep + "Up next: add singers to the queue"},
      {"playing without a path", "playing", "", "Blue Road", {}, 0, 5,
       "Welcome" + sep + "Up next: add singers to the queue"},
      {"stopped", "stopped", "/m/a.mp4", "Blue Road", queue.first(1), 9, 5, "Welcome" + sep + "Up next: Cy: Old Town"},
      {"next singer not queued", "stopped", "", "", queue, 9, 2,
       "Welcome" + sep + "Up next: Cy: Old Town" + sep + "Di: Night Train"},
      {"limit one picks the next singer", "stopped", "", "", queue, 5, 1, "Welcome" + sep + "Up next: Ed: Paper Sky"},
      {"the next singer's second song keeps queue order", "stopped", "", "", queue, 4, 4,
       "Welcome" + sep + "Up next: Di: Night Train" + sep + "Cy: Old Town" + sep + "Ed: Paper Sky" + sep +
           "Di: Second Song"},
      {"placeholders in titles survive", "playing", "/m/a.mp4", "50%1 off", {{1, "%2", "%1%2"}}, 1, 1,
       "Now singing: Ann - 50%1 off" + sep + "Up next: %2: %1%2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(composeAudienceMarqueeText(c.status, c.path, "Ann", c.title, c.entries, c.next, c.limit), c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace kolo::qtquick
