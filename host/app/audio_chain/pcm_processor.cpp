#include "audio_chain/pcm_processor.h"

#include <algorithm>

namespace kolo::qtquick {

double pendingTimeStretchFrames(const PcmProcessor& processor) {
  return std::max(0.0, processor.expectedOutputFrames - static_cast<double>(processor.receivedOutputFrames));
}

int timeStretchLatencyFrames(PcmProcessor& processor) {
  if (processor.sampleRate == 0) return 0;
  return std::max(0, processor.timeStretch.getSetting(SETTING_INITIAL_LATENCY));
}

}  // namespace kolo::qtquick
