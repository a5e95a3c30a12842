#include "cdg/cdg_frame_rules.h"

#include "settings/settings_values.h"

#include <cmath>

namespace kolo::qtquick {

namespace {
constexpr int kMaxScreenSide = 4096;
}

int cdgSlotFor(double milliseconds) { return static_cast<int>(std::floor(milliseconds * 30.0 / 1000.0)); }

bool cdgFramePublishable(const KoloCdgPlayback::Frame& frame) {
  const int width = frame.image.width();
  const int height = frame.image.height();
  const qint64 expected = width > 0 && width <= kMaxScreenSide && height > 0 && height <= kMaxScreenSide
                              ? qint64(width) * height * 4
                              : 0;
  return !frame.image.isNull() && expected > 0 && frame.image.sizeInBytes() == expected &&
         uint64_t(expected) <= kolo_frame_max_bytes() && frame.renderStat >= width * height / 80;
}

}  // namespace kolo::qtquick
