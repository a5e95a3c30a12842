// CD+G playback with its render thread; each finished frame goes to the
// frame callback on the GUI thread. Stand-in: the thread's start, stop and
// join and the frame record; rendering comes with playback.
#pragma once

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace kolo::qtquick {

class KoloCdgPlayback : public QObject {
  Q_OBJECT

 public:
  struct Frame {
    QImage image;
    uint64_t serial = 0;
    double positionMs = 0;
    uint64_t generation = 0;
  };
  using FrameCallback = std::function<void(Frame)>;

  KoloCdgPlayback(FrameCallback frameCallback, QObject* parent = nullptr);
  ~KoloCdgPlayback() override;

  // Stops and joins the render thread; later calls do nothing.
  void shutdown();
  bool renderThreadRunning() const { return renderThread_.joinable(); }

 private:
  void renderLoop();

  FrameCallback frameCallback_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread renderThread_;
};

}  // namespace kolo::qtquick
