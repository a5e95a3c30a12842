#include "frame_pacing/frame_pacing.h"

#include "private_files/atomic_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickWindow>
#include <QScreen>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

std::int64_t monotonicNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double budgetOfScreen(const QScreen* screen) {
  return KoloFramePacing::refreshBudgetFor(screen ? screen->refreshRate() : 0.0);
}

}  // namespace

KoloFramePacing::KoloFramePacing(QObject* parent)
    : QObject(parent), reportPath_(qEnvironmentVariable("KOLO_FRAME_PACING_REPORT")) {}

double KoloFramePacing::refreshBudgetFor(double refreshRate) {
  return std::isfinite(refreshRate) && refreshRate > 0 ? 1000.0 / refreshRate : 1000.0 / 60.0;
}

void KoloFramePacing::attachWindow(QWindow* candidate) {
  auto* window = qobject_cast<QQuickWindow*>(candidate);
  if (reportPath_.isEmpty() || !window) return;
  for (const auto& record : windows_)
    if (record->window == window) return;

  auto record = std::make_shared<Window>();
  record->window = window;
  record->active = active_;
  record->title = window->title();
  record->refreshBudgetMs = budgetOfScreen(window->screen());
  record->exposed = window->isVisible();
  record->samples.reserve(kCapacityPerWindow);
  windows_.append(record);

  connect(
      window, &QQuickWindow::frameSwapped, this, [record] { recordFrameSwap(*record, monotonicNowNs()); },
      Qt::DirectConnection);
  connect(window, &QWindow::visibleChanged, this, [record](bool visible) {
    const std::lock_guard guard(record->lock);
    record->exposed = visible;
    record->closeRun();
  });
  connect(window, &QWindow::screenChanged, this, [record](QScreen* screen) {
    const std::lock_guard guard(record->lock);
    record->refreshBudgetMs = budgetOfScreen(screen);
    record->closeRun();
  });
  connect(window, &QWindow::windowTitleChanged, this, [record](const QString& title) {
    const std::lock_guard guard(record->lock);
    record->title = title;
  });
}

void KoloFramePacing::updateWindowExposure(QWindow* window) {
  if (!window) return;
  for (const auto& record : windows_) {
    if (record->window != window) continue;
    const std::lock_guard guard(record->lock);
    const bool exposed = window->isExposed();
    if (exposed != record->exposed) {
      record->exposed = exposed;
      record->closeRun();
    }
    return;
  }
}

void KoloFramePacing::setPlaybackActive(bool active) {
  if (active_->exchange(active) == active) return;
  for (const auto& record : windows_) {
    const std::lock_guard guard(record->lock);
    record->closeRun();
  }
}

void KoloFramePacing::resetSamples() {
  for (const auto& record : windows_) {
    const std::lock_guard guard(record->lock);
    record->samples.clear();  // the reserved capacity stays
    record->lastSwapNs = 0;
    record->frames = 0;
    record->overwrittenSamples = 0;
  }
}

void KoloFramePacing::recordFrameSwap(Window& record, std::int64_t nowNs) {
  const std::lock_guard guard(record.lock);
  if (!record.active->load() || !record.exposed) {
    record.closeRun();
    return;
  }
  ++record.frames;
  if (record.lastSwapNs != 0) {
    const double interval = static_cast<double>(nowNs - record.lastSwapNs) / 1e6;
    if (record.samples.size() < kCapacityPerWindow) {
      record.samples.push_back(interval);
    } else {
      record.samples[static_cast<std::size_t>(record.overwrittenSamples) % kCapacityPerWindow] = interval;
      ++record.overwrittenSamples;
    }
  }
  record.lastSwapNs = nowNs;
}

QJsonObject KoloFramePacing::windowStatistics(std::vector<double> samples, double refreshBudgetMs) {
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  // Rank ceil(n × q) in whole numbers (q in thousandths), at most n.
  const auto percentile = [&](std::size_t thousandths) {
    if (n == 0) return 0.0;
    const std::size_t rank = std::min(n, (n * thousandths + 999) / 1000);
    return samples[std::max<std::size_t>(rank, 1) - 1];
  };
  const double gapLimit = 1.5 * refreshBudgetMs;
  const auto gaps = std::count_if(samples.begin(), samples.end(), [gapLimit](double v) { return v > gapLimit; });
  return {{"samples", static_cast<qint64>(n)},
          {"refreshBudgetMs", refreshBudgetMs},
          {"p50Ms", percentile(500)},
          {"p95Ms", percentile(950)},
          {"p99Ms", percentile(990)},
          {"worstGapMs", n == 0 ? 0.0 : samples.back()},
          {"gapsOverOneAndHalfBudgets", static_cast<qint64>(gaps)}};
}

void KoloFramePacing::writeReport() {
  if (reportPath_.isEmpty()) return;
  QJsonArray windows;
  for (const auto& record : windows_) {
    std::vector<double> samples;
    QString title;
    double budget = 0;
    std::int64_t frames = 0;
    std::int64_t overwritten = 0;
    {
      const std::lock_guard guard(record->lock);
      if (record->frames <= 0) continue;
      samples = record->samples;
      title = record->title;
      budget = record->refreshBudgetMs;
      frames = record->frames;
      overwritten = record->overwrittenSamples;
    }
    QJsonObject statistics = windowStatistics(std::move(samples), budget);
    statistics.insert("title", title);
    statistics.insert("frames", static_cast<qint64>(frames));
    statistics.insert("overwrittenSamples", static_cast<qint64>(overwritten));
    windows.append(statistics);
  }
  const QJsonObject report{
      {"capacityPerWindow", static_cast<qint64>(kCapacityPerWindow)},
      {"clock", "steady monotonic"},
      {"schemaVersion", 1},
      {"scope", "Qt frame swaps during active karaoke/Music; idle and inactive periods excluded"},
      {"windows", windows}};
  const QByteArray bytes = QJsonDocument(report).toJson(QJsonDocument::Indented);
  bool opened = false;
  const bool written = kolo::private_files::writeFileAtomically(reportPath_, [&](QIODevice& device) {
    opened = true;
    return device.write(bytes) == bytes.size();
  });
  if (written) return;
  if (opened)
    qWarning("Could not commit frame pacing report");
  else
    qWarning("Could not open frame pacing report");
}
