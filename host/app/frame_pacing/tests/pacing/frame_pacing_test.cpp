#include "frame_pacing/frame_pacing.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr std::int64_t kMs = 1000000;

TEST(FramePacingStatistics, PercentilesWorstGapAndGaps) {
  const QJsonObject two = KoloFramePacing::windowStatistics({20.0, 10.0}, 1000.0 / 60.0);
  EXPECT_EQ(two["samples"], 2);
  EXPECT_EQ(two["p50Ms"], 10.0);
  EXPECT_EQ(two["p95Ms"], 20.0);
  EXPECT_EQ(two["p99Ms"], 20.0);
  EXPECT_EQ(two["worstGapMs"], 20.0);

  const QJsonObject none = KoloFramePacing::windowStatistics({}, 16.0);
  for (const char* key : {"samples", "p50Ms", "p95Ms", "p99Ms", "worstGapMs", "gapsOverOneAndHalfBudgets"})
    EXPECT_EQ(none[key].toDouble(), 0.0) << key;
  EXPECT_EQ(none["refreshBudgetMs"], 16.0);

  // Ranks from whole numbers: 20 samples put p95 at the 19th value, 100 at the 95th.
  std::vector<double> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back(i);
  EXPECT_EQ(KoloFramePacing::windowStatistics(twenty, 16.0)["p95Ms"], 19.0);
  std::vector<double> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back(i);
  const QJsonObject h = KoloFramePacing::windowStatistics(hundred, 16.0);
  EXPECT_EQ(h["p50Ms"], 50.0);
  EXPECT_EQ(h["p95Ms"], 95.0);
  EXPECT_EQ(h["p99Ms"], 99.0);
}

TEST(FramePacingStatistics, GapsAreStrictlyOverOneAndAHalfBudgets) {
  const struct {
    double rate;
    double interval;
    int gaps;
  } rows[] = {{144, 10.5, 1}, {60, 25.0, 0}, {60, 25.1, 1}, {0, 25.1, 1}, {NAN, 25.0, 0}};
  for (const auto& row : rows) {
    const double budget = KoloFramePacing::refreshBudgetFor(row.rate);
    EXPECT_EQ(KoloFramePacing::windowStatistics({row.interval}, budget)["gapsOverOneAndHalfBudgets"], row.gaps)
        << row.rate << " Hz, " << row.interval << " ms";
  }
  EXPECT_NEAR(KoloFramePacing::refreshBudgetFor(144), 6.944444, 1e-6);
  for (const double unusable : {0.0, -30.0, double(NAN), double(INFINITY)})
    EXPECT_DOUBLE_EQ(KoloFramePacing::refreshBudgetFor(unusable), 1000.0 / 60.0) << unusable;
}

class FramePacing : public ::testing::Test {
 protected:
  void SetUp() override {
    reportPath_ = dir_.filePath("pacing.json");
    qputenv("KOLO_FRAME_PACING_REPORT", QFile::encodeName(reportPath_));
  }
  void TearDown() override { qunsetenv("KOLO_FRAME_PACING_REPORT"); }

  // An attached, never shown window whose record is marked exposed, as an
  // exposed window's would be.
  KoloFramePacing::Window& attachExposed(KoloFramePacing& pacing, QQuickWindow& window) {
    pacing.attachWindow(&window);
    KoloFramePacing::Window& record = *pacing.windows().back();
    const std::lock_guard guard(record.lock);
    record.exposed = true;
    return record;
  }

  QJsonObject readReport() const {
    QFile file(reportPath_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }

  QTemporaryDir dir_;
  QString reportPath_;
};

TEST_F(FramePacing, WithoutReportPathNothingIsAttachedOrWritten) {
  qunsetenv("KOLO_FRAME_PACING_REPORT");
  KoloFramePacing pacing;
  QQuickWindow window;
  pacing.attachWindow(&window);
  EXPECT_TRUE(pacing.windows().isEmpty());
  pacing.writeReport();
  EXPECT_FALSE(QFile::exists(reportPath_));
}

TEST_F(FramePacing, OnlyQuickWindowsAttachAndEachOnce) {
  KoloFramePacing pacing;
  QWindow plain;
  QQuickWindow quick;
  quick.setTitle("Audience");
  pacing.attachWindow(&plain);
  pacing.attachWindow(nullptr);
  pacing.attachWindow(&quick);
  pacing.attachWindow(&quick);
  ASSERT_EQ(pacing.windows().size(), 1);
  const auto& record = *pacing.windows()[0];
  EXPECT_EQ(record.title, "Audience");
  EXPECT_FALSE(record.exposed);  // never shown
  EXPECT_GE(record.samples.capacity(), KoloFramePacing::kCapacityPerWindow);
  quick.setTitle("Audience 2");
  EXPECT_EQ(record.title, "Audience 2");
}

// Each step happens at a time in ms; `swap` records a frame swap there.
struct Step {
  std::int64_t atMs;
  std::function<void(KoloFramePacing&, QQuickWindow&)> action;  // null: a swap
};

TEST_F(FramePacing, EveryBreakClosesTheRun) {
  const auto active = [](bool on) { return [on](KoloFramePacing& p, QQuickWindow&) { p.setPlaybackActive(on); }; };
  const auto visible = [](bool on) {
    return [on](KoloFramePacing&, QQuickWindow& w) { emit w.visibleChanged(on); };
  };
  const auto screenMove = [](KoloFramePacing&, QQuickWindow& w) { emit w.screenChanged(w.screen()); };
  const auto exposure = [](KoloFramePacing& p, QQuickWindow& w) { p.updateWindowExposure(&w); };
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<double> samples;
    std::int64_t frames;
  } scenarios[] = {
      {"idle counts nothing", {{0, {}}, {16, {}}, {33, {}}}, {}, 0},
      {"one run", {{0, active(true)}, {0, {}}, {16, {}}, {33, {}}}, {16, 17}, 3},
      {"playback restarts",
       {{0, active(true)}, {0, {}}, {16, {}}, {20, active(false)}, {25, {}}, {30, active(true)}, {40, {}}, {50, {}}},
       {16, 10},
       4},
      {"same activity again keeps the run", {{0, active(true)}, {0, {}}, {5, active(true)}, {16, {}}}, {16}, 2},
      {"hidden and shown",
       {{0, active(true)}, {0, {}}, {10, visible(false)}, {16, {}}, {20, visible(true)}, {30, {}}, {45, {}}},
       {15},
       3},
      {"moved to another screen", {{0, active(true)}, {0, {}}, {10, screenMove}, {16, {}}, {30, {}}}, {14}, 3},
      {"exposure lost", {{0, active(true)}, {0, {}}, {10, exposure}, {16, {}}, {30, {}}}, {}, 1},
  };
  for (const auto& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    KoloFramePacing pacing;
    QQuickWindow window;
    KoloFramePacing::Window& record = attachExposed(pacing, window);
    for (const Step& step : scenario.steps) {
      if (step.action)
        step.action(pacing, window);
      else
        KoloFramePacing::recordFrameSwap(record, 1000 * kMs + step.atMs * kMs);
    }
    EXPECT_EQ(record.samples, scenario.samples);
    EXPECT_EQ(record.frames, scenario.frames);
  }
}

TEST_F(FramePacing, FullRingOverwritesTheOldestFirst) {
  KoloFramePacing pacing;
  QQuickWindow window;
  KoloFramePacing::Window& record = attachExposed(pacing, window);
  pacing.setPlaybackActive(true);
  std::int64_t now = kMs;
  KoloFramePacing::recordFrameSwap(record, now);
  for (int interval = 1; interval <= 20000; ++interval) {
    now += interval * kMs;
    KoloFramePacing::recordFrameSwap(record, now);
  }
  EXPECT_EQ(record.samples.size(), 16384u);
  EXPECT_EQ(record.overwrittenSamples, 3616);
  EXPECT_EQ(record.frames, 20001);
  const QJsonObject statistics = KoloFramePacing::windowStatistics(record.samples, 16.0);
  EXPECT_EQ(statistics["worstGapMs"], 20000.0);
  EXPECT_EQ(*std::min_element(record.samples.begin(), record.samples.end()), 3617.0);  // the newest 16384

  pacing.resetSamples();
  EXPECT_TRUE(record.samples.empty());
  EXPECT_EQ(record.frames, 0);
  EXPECT_EQ(record.overwrittenSamples, 0);
  EXPECT_GE(record.samples.capacity(), KoloFramePacing::kCapacityPerWindow);
  KoloFramePacing::recordFrameSwap(record, now + 16 * kMs);  // no interval across the reset
  EXPECT_TRUE(record.samples.empty());
}

TEST_F(FramePacing, ReportListsWindowsWithFramesInAttachOrder) {
  KoloFramePacing pacing;
  QQuickWindow idle;
  idle.setTitle("Operator");
  QQuickWindow audience;
  audience.setTitle("Audience");
  attachExposed(pacing, idle);
  KoloFramePacing::Window& record = attachExposed(pacing, audience);
  pacing.setPlaybackActive(true);
  for (const std::int64_t at : {0, 10, 30}) KoloFramePacing::recordFrameSwap(record, kMs + at * kMs);
  pacing.writeReport();

  const QJsonObject report = readReport();
  EXPECT_EQ(report["capacityPerWindow"], 16384);
  EXPECT_EQ(report["clock"], "steady monotonic");
  EXPECT_EQ(report["schemaVersion"], 1);
  EXPECT_EQ(report["scope"], "Qt frame swaps during active karaoke/Music; idle and inactive periods excluded");
  const QJsonArray windows = report["windows"].toArray();
  ASSERT_EQ(windows.size(), 1);
  const QJsonObject entry = windows[0].toObject();
  EXPECT_EQ(entry["title"], "Audience");
  EXPECT_EQ(entry["frames"], 3);
  EXPECT_EQ(entry["samples"], 2);
  EXPECT_EQ(entry["overwrittenSamples"], 0);
  EXPECT_EQ(entry["p50Ms"], 10.0);
  EXPECT_EQ(entry["worstGapMs"], 20.0);
  EXPECT_EQ(entry.size(), 10);
}

TEST_F(FramePacing, ReportOfDestroyedWindowsAndOfNoFrames) {
  KoloFramePacing pacing;
  {
    QQuickWindow gone;
    KoloFramePacing::Window& record = attachExposed(pacing, gone);
    pacing.setPlaybackActive(true);
    KoloFramePacing::recordFrameSwap(record, kMs);
  }
  pacing.writeReport();
  EXPECT_EQ(readReport()["windows"].toArray().size(), 1);

  pacing.resetSamples();
  pacing.writeReport();
  EXPECT_EQ(readReport()["windows"], QJsonArray());
}

QStringList warnings;
void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) warnings.append(message);
}

TEST_F(FramePacing, UnwritableReportWarnsAndLeavesNothing) {
  qputenv("KOLO_FRAME_PACING_REPORT", QFile::encodeName(dir_.filePath("missing/pacing.json")));
  KoloFramePacing pacing;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
  pacing.writeReport();
  qInstallMessageHandler(previous);
  EXPECT_EQ(warnings, QStringList{"Could not open frame pacing report"});
  EXPECT_FALSE(QFile::exists(dir_.filePath("missing/pacing.json")));
}

}  // namespace
