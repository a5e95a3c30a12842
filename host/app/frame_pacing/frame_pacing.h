#pragma once
// Frame pacing of the operator and audience windows: the time between
// consecutive frame swaps, counted only while karaoke or background music
// plays and the window is exposed, reported at quit as percentiles, the
// worst gap and the gaps longer than one and a half refresh periods.
//
// Off unless KOLO_FRAME_PACING_REPORT names the report file.
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QQuickWindow;
class QScreen;
class QWindow;

class KoloFramePacing : public QObject {
  Q_OBJECT

 public:
  static constexpr std::size_t kCapacityPerWindow = 16384;

  // One attached window, shared between the list and the window's frame-swap
  // connection (which runs on the render thread).
  struct Window {
    QPointer<QQuickWindow> window;
    std::shared_ptr<const std::atomic<bool>> active;  // the pacing's playback flag
    std::mutex lock;  // guards every field below
    QString title;
    double refreshBudgetMs = 0;
    std::vector<double> samples;  // milliseconds; a ring once full
    std::int64_t lastSwapNs = 0;  // 0: no run is open
    std::int64_t frames = 0;
    std::int64_t overwrittenSamples = 0;
    bool exposed = false;

    // Ends the open run so no interval spans a break; the caller holds the lock.
    void closeRun() { lastSwapNs = 0; }
  };

  explicit KoloFramePacing(QObject* parent = nullptr);

  // Starts measuring a Qt Quick window (others are ignored); once per window.
  void attachWindow(QWindow* window);
  void updateWindowExposure(QWindow* window);
  void setPlaybackActive(bool active);
  void resetSamples();
  void writeReport();

  // One frame swap of `record` at `nowNs` on a monotonic clock; constant work,
  // no allocation.
  static void recordFrameSwap(Window& record, std::int64_t nowNs);
  static QJsonObject windowStatistics(std::vector<double> samples, double refreshBudgetMs);
  // 1000 / rate, with 60 Hz in place of a rate that is not finite and above 0.
  static double refreshBudgetFor(double refreshRate);

  QString reportPath() const { return reportPath_; }
  const QList<std::shared_ptr<Window>>& windows() const { return windows_; }

 private:
  QString reportPath_;
  std::shared_ptr<std::atomic<bool>> active_ = std::make_shared<std::atomic<bool>>(false);
  QList<std::shared_ptr<Window>> windows_;
};
