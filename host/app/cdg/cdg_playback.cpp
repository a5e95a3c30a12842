#include "cdg/cdg_playback.h"

#include "cdg/cdg_frame_rules.h"
#include "creation_log/creation_log.h"
#include "media_handles/kolo_media_handles.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace kolo::qtquick {

KoloCdgPlayback::KoloCdgPlayback(FrameCallback frameCallback, QObject* parent)
    : QObject(parent), frameCallback_(std::move(frameCallback)) {
  recordCreation(QStringLiteral("KoloCdgPlayback"));
  workerThread_ = std::thread([this] { workerLoop(); });
}

KoloCdgPlayback::~KoloCdgPlayback() { shutdown(); }

void KoloCdgPlayback::forgetPendingLocked() {
  pendingRequest_.reset();
  pendingFrame_.reset();
}

void KoloCdgPlayback::setRenderer(CdgRendererRef renderer, uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    renderer_ = std::move(renderer);
    generation_ = generation;
    ++requestSerial_;
    ++epoch_;
    lastRequestedMs_.reset();
    forgetPendingLocked();
  }
  wake_.notify_all();
}

void KoloCdgPlayback::invalidate() {
  std::lock_guard lock(mutex_);
  ++epoch_;
  lastRequestedMs_.reset();
  forgetPendingLocked();
}

bool KoloCdgPlayback::requestFrame(double milliseconds, int32_t slot) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || !renderer_) return false;
    if (lastRequestedMs_ &&
        (milliseconds < *lastRequestedMs_ || milliseconds - *lastRequestedMs_ > kCdgContinuousStepMs)) {
      ++epoch_;
      pendingFrame_.reset();
    }
    lastRequestedMs_ = milliseconds;
    pendingRequest_ = Request{renderer_, generation_, ++requestSerial_, epoch_, milliseconds, slot};
  }
  wake_.notify_all();
  return true;
}

void KoloCdgPlayback::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    forgetPendingLocked();
    renderer_.reset();
  }
  wake_.notify_all();
  if (workerThread_.joinable() && workerThread_.get_id() != std::this_thread::get_id()) workerThread_.join();
}

void KoloCdgPlayback::workerLoop() {
  CdgRendererRef own;
  QImage cached;
  bool converted = false;  // no serial converted yet
  uint64_t convertedSerial = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || pendingRequest_ || renderer_ != own; });
    if (stopping_) return;
    if (!pendingRequest_) {
      own = renderer_;
      cached = QImage();
      converted = false;
      continue;
    }
    Request request = std::move(*pendingRequest_);
    pendingRequest_.reset();
    lock.unlock();
    if (request.renderer != own) {
      own = request.renderer;
      cached = QImage();
      converted = false;
    }
    QElapsedTimer timer;
    timer.start();
    std::optional<Frame> frame;
    if (kolo_cdg_renderer_render_to(own.get(), request.milliseconds / 1000.0) == 1) {
      const uint64_t serial = kolo_cdg_renderer_frame_serial(own.get());
      if (!converted || serial != convertedSerial) {
        converted = true;
        convertedSerial = serial;
        cached = copyCdgScreen(own.get());
      }
      frame = Frame{cached,         request.generation, request.serial,
                    serial,         request.epoch,      request.slot,
                    static_cast<int32_t>(kolo_cdg_renderer_render_stat(own.get())),
                    static_cast<double>(timer.nsecsElapsed()) / 1e6};
    }
    lock.lock();
    if (!frame || stopping_ || renderer_ != request.renderer || request.generation != generation_ ||
        request.epoch != epoch_)
      continue;
    pendingFrame_ = std::move(frame);
    if (!deliveryPosted_) {
      deliveryPosted_ = true;
      QMetaObject::invokeMethod(this, [this] { deliverFrame(); }, Qt::QueuedConnection);
    }
  }
}

void KoloCdgPlayback::deliverFrame() {
  std::optional<Frame> frame;
  {
    std::lock_guard lock(mutex_);
    deliveryPosted_ = false;
    if (pendingFrame_ && pendingFrame_->generation == generation_ && pendingFrame_->epoch == epoch_)
      frame = std::move(pendingFrame_);
    pendingFrame_.reset();
  }
  if (frame) frameCallback_(std::move(*frame));
}

}  // namespace kolo::qtquick
