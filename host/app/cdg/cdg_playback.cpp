#include "cdg/cdg_playback.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloCdgPlayback::KoloCdgPlayback(FrameCallback frameCallback, QObject* parent)
    : QObject(parent), frameCallback_(std::move(frameCallback)) {
  recordCreation(QStringLiteral("KoloCdgPlayback"));
  renderThread_ = std::thread([this] { renderLoop(); });
}

KoloCdgPlayback::~KoloCdgPlayback() { shutdown(); }

void KoloCdgPlayback::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (renderThread_.joinable()) renderThread_.join();
}

void KoloCdgPlayback::renderLoop() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stop_; });
}

}  // namespace kolo::qtquick
