#include "records/export_rows.h"
#include "records/keyed_maps.h"
#include "records/operator_rows.h"
#include "records/remote_records.h"
#include "records/timing_metrics.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolo::records {
namespace {

TEST(CleanedText, CutThenControlsRemovedThenTrimmed) {
  const struct {
    const char* name;
    QString text;
    int limit;
    QString cleaned;
  } cases[] = {
      {"controls removed", QString::fromUtf16(u"a\u0001b\u0008c\u000bd\u000ce\u001ff\u007fg"), 160, "abcdefg"},
      {"tab, line feed, carriage return kept inside", "a\tb\nc\rd", 160, "a\tb\nc\rd"},
      {"trimmed after the cut", "  padded  ", 160, "padded"},
      {"cut before removal", QString("abc\u0001def"), 4, "abc"},
      {"cut never splits a pair", QString::fromUtf16(u"ab\U0001F3A4"), 3, "ab"},
      {"NUL removed", QString("x") + QChar(u'\0') + "y", 160, "xy"},
      {"limit 0", "abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanedText(c.text, c.limit), c.cleaned) << c.name;
}

TEST(RemoteRecords, SearchRunsFromThreeCharactersWithALimitOf1To250) {
  EXPECT_FALSE(remoteSearchRuns("ab"));
  EXPECT_TRUE(remoteSearchRuns("abc"));
  const struct {
    int requested, limit;
  } limits[] = {{0, 1}, {-4, 1}, {1, 1}, {40, 40}, {250, 250}, {1000, 250}};
  for (const auto& l : limits) EXPECT_EQ(remoteSearchRowLimit(l.requested), l.limit) << l.requested;
}

TEST(RemoteRecords, SearchResultCarriesCleanedTextsAndTheFileName) {
  const RemoteSearchResult result =
      remoteSearchResult(12, " Title\u0007 ", QString(200, 'a'), "/media/Song: One.mp3", " karaoke-package-x ");
  EXPECT_EQ(result, (RemoteSearchResult{12, "Title", QString(160, 'a'), "Song: One.mp3", "karaoke-package"}));
}

TEST(HistoryExportRow, KnownAndUnknownTimes) {
  const QDateTime local(QDate(2026, 3, 4), QTime(21, 5, 9));
  const double seconds = double(local.toSecsSinceEpoch()) + 0.9;  // cut, not rounded
  const HistoryExportRow row = historyExportRow(seconds, "Ann", "Artist", "Title", "/m/a.mp3", QLocale::c());
  EXPECT_EQ(row.playedAt, "2026-03-04T21:05:09");
  EXPECT_EQ(row.when, QLocale::c().toString(local, QLocale::ShortFormat));
  EXPECT_EQ(row.singer, "Ann");
  EXPECT_EQ(row.path, "/m/a.mp3");

  for (const double unknown : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e300}) {
    const HistoryExportRow none = historyExportRow(unknown, "", "", "", "");
    EXPECT_EQ(none.when, "Unknown time") << unknown;
    EXPECT_EQ(none.playedAt, "") << unknown;
  }
}

TEST(FavoriteCandidate, FromHistoryAndMerged) {
  FavoriteCandidate first = favoriteCandidateFromHistory(4, "/m/x.mp3", " Hit\u0002 ", "Band", 100);
  EXPECT_EQ(first.title, "Hit");
  EXPECT_EQ(first.source, "history");
  EXPECT_EQ(first.plays, 1);
  EXPECT_FALSE(first.flag);
  mergeFavoriteCandidate(first, favoriteCandidateFromHistory(4, "/m/x.mp3", "Hit", "Band", 300));
  mergeFavoriteCandidate(first, favoriteCandidateFromHistory(4, "/m/x.mp3", "Hit", "Band", 200));
  EXPECT_EQ(first.plays, 3);
  EXPECT_EQ(first.lastPlayedAt, 300);
}

TEST(TimingMetrics, AcceptedSamplesOnly) {
  TimingMetrics metrics;
  const struct {
    bool enabled;
    QString label;
    double ms;
    bool accepted;
  } samples[] = {
      {true, "load", 4.0, true},  {true, "load", 2.0, true},   {true, "load", 9.0, true},
      {false, "load", 1.0, false}, {true, "", 1.0, false},     {true, "load", -0.5, false},
      {true, "load", std::nan(""), false}, {true, "load", std::numeric_limits<double>::infinity(), false},
  };
  for (const auto& s : samples)
    EXPECT_EQ(recordTimingSample(metrics, s.enabled, s.label, s.ms, "detail"), s.accepted) << s.ms;
  ASSERT_EQ(metrics.size(), 1);
  const QVariantMap row = timingRow(metrics.value("load"));
  EXPECT_EQ(row.value("name").toString(), "load");
  EXPECT_EQ(row.value("count").toULongLong(), 3u);
  EXPECT_EQ(row.value("total").toDouble(), 15.0);
  EXPECT_EQ(row.value("minimum").toDouble(), 2.0) << "the first sample sets the minimum";
  EXPECT_EQ(row.value("maximum").toDouble(), 9.0);
  EXPECT_EQ(row.value("last").toDouble(), 9.0);
  EXPECT_EQ(row.value("average").toDouble(), 5.0);
  EXPECT_EQ(timingRow({}).value("average").toDouble(), 0.0);
}

TEST(TimingMetrics, ZeroIsASampleAndSetsEveryFigure) {
  const TimingMetricUpdate first = updateTimingMetric(true, "zero", 0.0, "", {});
  ASSERT_TRUE(first.accepted);
  EXPECT_EQ(first.metric, (TimingMetric{"zero", 1, 0, 0, 0, 0, {}}));
  const TimingMetricUpdate refused = updateTimingMetric(false, "zero", 3.0, "x", first.metric);
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.metric, first.metric);
}

TEST(TimingMetrics, DetailIsTheLatestNonEmptyCutTo240) {
  TimingMetrics metrics;
  recordTimingSample(metrics, true, "scan", 1, QString(300, 'd'));
  EXPECT_EQ(metrics["scan"].detail.size(), 240);
  recordTimingSample(metrics, true, "scan", 1, "second");
  recordTimingSample(metrics, true, "scan", 1, "");
  EXPECT_EQ(metrics["scan"].detail, "second");
}

TEST(TimingMetrics, RowsByMaximumThenNameInCodeUnitOrder) {
  TimingMetrics metrics;
  recordTimingSample(metrics, true, "a", 5, "");
  recordTimingSample(metrics, true, "B", 5, "");
  recordTimingSample(metrics, true, "slow", 80, "");
  recordTimingSample(metrics, true, "fast", 0.5, "");
  QStringList names;
  for (const QVariant& row : timingRowsFromMetrics(metrics)) names << row.toMap().value("name").toString();
  EXPECT_EQ(names, (QStringList{"slow", "B", "a", "fast"}));
  EXPECT_TRUE(timingRowsFromMetrics({}).isEmpty());
}

TEST(HotbarRows, OnlyPlainF1ToF12) {
  const struct {
    QString sequence;
    bool row;
  } cases[] = {{"F1", true},   {"F9", true},        {"F10", true}, {"F12", true}, {"F13", false},
               {"F0", false},  {"Ctrl+F5", false},  {"f5", false}, {"F05", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(isHotbarSequence(c.sequence), c.row) << c.sequence.toStdString();
  EXPECT_EQ(hotbarRow("F5", "Skip", "Skip song", "skip").value("label"), "F5 Skip");
  EXPECT_EQ(hotbarRow("F6", "", "Pause playback", "pause").value("label"), "F6 Pause playback");
}

TEST(FolderRow, SizeInIecUnitsWithTwoDecimals) {
  const QVariantMap row = fileEditorFolderRow("a.mp3", "/m/a.mp3", 1536, QDateTime(QDate(2026, 1, 2), QTime(3, 4)),
                                              QLocale::c());
  EXPECT_EQ(row.value("size"), "1.50 KiB");
  EXPECT_EQ(row.value("name"), "a.mp3");
  EXPECT_EQ(row.value("path"), "/m/a.mp3");
}

TEST(EqualizerRoute, AGainOfAtLeastOneHundredthEnablesIt) {
  EXPECT_FALSE(anyGainActive({}));
  EXPECT_FALSE(anyGainActive({0.0099, -0.0099, 0.0}));
  EXPECT_TRUE(anyGainActive({0.0, -0.01}));
  EXPECT_TRUE(anyGainActive({QString("0.5")}));
}

TEST(KeyedMaps, PreflightKeyAndStalePreloads) {
  EXPECT_EQ(preflightIssueKey("/a.mp3", "/a.cdg"), QString("/a.mp3") + QChar(u'\0') + "/a.cdg");
  const auto newest = std::make_shared<std::atomic_bool>(false);
  const PreloadTokens tokens{{"/a.mp3", newest}};
  EXPECT_FALSE(isStalePreload(tokens, "/a.mp3", newest));
  EXPECT_TRUE(isStalePreload(tokens, "/a.mp3", std::make_shared<std::atomic_bool>(false)));
  EXPECT_TRUE(isStalePreload(tokens, "/b.mp3", newest));
}

}  // namespace
}  // namespace kolo::records
