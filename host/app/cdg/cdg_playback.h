// CD+G playback: one render thread draws the screen for the latest requested
// time; each usable screen reaches the frame callback on the owner's thread.
// Requests and frames never queue up: one pending slot each.
#pragma once

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct kolo_cdg_renderer;

namespace kolo::qtquick {

using CdgRendererRef = std::shared_ptr<kolo_cdg_renderer>;

class KoloCdgPlayback : public QObject {
  Q_OBJECT

 public:
  struct Frame {
    QImage image;  // null when the renderer's output failed the checks
    uint64_t generation = 0;
    uint64_t requestSerial = 0;
    uint64_t frameSerial = 0;
    uint64_t epoch = 0;
    int32_t slot = 0;
    int32_t renderStat = 0;
    double renderMilliseconds = 0;
  };
  using FrameCallback = std::function<void(Frame)>;

  // Throws when the render thread cannot start.
  KoloCdgPlayback(FrameCallback frameCallback, QObject* parent = nullptr);
  ~KoloCdgPlayback() override;

  void setRenderer(CdgRendererRef renderer, uint64_t generation);
  void clearRenderer() { setRenderer({}, 0); }
  // Nothing rendered so far may be shown any more.
  void invalidate();
  // False while stopping or without a renderer.
  bool requestFrame(double milliseconds, int32_t slot);
  // Stops and joins the render thread; later calls do nothing.
  void shutdown();
  bool renderThreadRunning() const { return workerThread_.joinable(); }

 private:
  struct Request {
    CdgRendererRef renderer;
    uint64_t generation = 0;
    uint64_t serial = 0;
    uint64_t epoch = 0;
    double milliseconds = 0;
    int32_t slot = 0;
  };

  void workerLoop();
  void deliverFrame();
  void forgetPendingLocked();

  FrameCallback frameCallback_;
  std::mutex mutex_;
  std::condition_variable wake_;
  CdgRendererRef renderer_;
  uint64_t generation_ = 0;
  uint64_t requestSerial_ = 0;
  uint64_t epoch_ = 0;
  std::optional<double> lastRequestedMs_;
  std::optional<Request> pendingRequest_;
  std::optional<Frame> pendingFrame_;
  bool stopping_ = false;
  bool deliveryPosted_ = false;
  std::thread workerThread_;
};

// The largest forward step between two requests that keeps the epoch.
inline constexpr double kCdgContinuousStepMs = 250.0;

}  // namespace kolo::qtquick
