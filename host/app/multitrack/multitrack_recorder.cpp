#include "multitrack/multitrack_recorder.h"

namespace kolo::qtquick {

KoloMultitrackRecorder::KoloMultitrackRecorder(RecordingOptions options) : options_(std::move(options)) {}

bool KoloMultitrackRecorder::start() {
  error_ = QStringLiteral("Multitrack recording is not available in this build");
  return false;
}

void KoloMultitrackRecorder::stop() {}

}  // namespace kolo::qtquick
