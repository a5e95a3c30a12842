#include "editor/edit_state.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace sonmill {

EditState pristineEditState(int64_t sourceDuration) { return {{{0, sourceDuration}}, 0, 0, 0}; }

QVariantList outputPeaks(const QList<EditSpan>& spans, const QVariantList& sourcePeaks, int64_t sourceDuration) {
  const int64_t output = totalSpanDuration(spans);
  if (sourcePeaks.isEmpty() || sourceDuration <= 0 || output <= 0) return {};
  constexpr int kBins = 2048;
  const auto n = static_cast<int64_t>(sourcePeaks.size());
  const auto source = static_cast<double>(sourceDuration);
  const auto count = static_cast<double>(n);
  QVariantList peaks;
  peaks.reserve(kBins);
  for (int bin = 0; bin < kBins; ++bin) {
    const double binStart = static_cast<double>(bin) * static_cast<double>(output) / kBins;
    const double binEnd = static_cast<double>(bin + 1) * static_cast<double>(output) / kBins;
    double value = 0;
    double begins = 0;
    for (const EditSpan& span : spans) {
      const auto length = static_cast<double>(span.end - span.start);
      const double from = std::max(binStart, begins);
      const double to = std::min(binEnd, begins + length);
      if (to > from) {
        const auto first = std::clamp<int64_t>(static_cast<int64_t>(std::floor((span.start + from - begins) / source * count)), 0, n - 1);
        const auto last = std::clamp<int64_t>(static_cast<int64_t>(std::ceil((span.start + to - begins) / source * count)) - 1, first, n - 1);
        for (int64_t i = first; i <= last; ++i) value = std::max(value, sourcePeaks[i].toDouble());
      }
      begins += length;
    }
    peaks.append(value);
  }
  return peaks;
}

QVariantList editRegions(const QList<EditSpan>& spans) {
  QVariantList regions;
  int64_t begins = 0;
  for (const EditSpan& span : spans) {
    const int64_t length = span.end - span.start;
    regions.append(QVariantMap{{"start", qint64(begins)},
                               {"end", qint64(begins + length)},
                               {"sourceStart", qint64(span.start)},
                               {"sourceEnd", qint64(span.end)}});
    begins += length;
  }
  return regions;
}

bool outOfSourceOrder(const QList<EditSpan>& spans) {
  for (qsizetype i = 1; i < spans.size(); ++i) {
    if (spans[i].start < spans[i - 1].end) return true;
  }
  return false;
}

std::optional<int64_t> liveSkipTarget(const QList<EditSpan>& spans, int64_t position) {
  for (const EditSpan& span : spans) {
    if (position >= span.start && position < span.end) return std::nullopt;
    if (position < span.start) return span.start;
  }
  return -1;
}

}  // namespace sonmill
