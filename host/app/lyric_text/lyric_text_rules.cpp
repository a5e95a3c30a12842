#include "lyric_text/lyric_text_rules.h"

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

namespace {
constexpr double kMaxRasterSide = 8192.0;
constexpr double kMaxRasterBytes = 33554432.0;
constexpr double kTouchingBars = 0.1;
}  // namespace

int lyricFontPixelSize(double pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize))); }

double lyricRasterScale(double devicePixelRatio, double width, double height) {
  return std::min({devicePixelRatio, kMaxRasterSide / width, kMaxRasterSide / height,
                   std::sqrt(kMaxRasterBytes / (4.0 * width * height))});
}

QList<QRectF> mergeHighlightBars(QList<QRectF> bars) {
  std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) {
    return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
  });
  QList<QRectF> merged;
  for (const QRectF& bar : bars) {
    if (!merged.isEmpty() && merged.last().top() == bar.top() && bar.left() <= merged.last().right() + kTouchingBars) {
      merged.last().setRight(std::max(merged.last().right(), bar.right()));
      continue;
    }
    merged.append(bar);
  }
  return merged;
}

}  // namespace kolo::qtquick
