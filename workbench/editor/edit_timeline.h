// The non-destructive edit of an audio file: kept stretches of the source
// (spans, played back to back) plus a gain and two fades, and the pure
// operations behind cut, copy, remove, trim, paste and rendering.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

namespace sonmill {

// One kept stretch of source audio, [start, end) in source milliseconds.
struct EditSpan {
  int64_t start = 0;
  int64_t end = 0;
  bool operator==(const EditSpan&) const = default;
};

// Processing of the whole output; fades are in output milliseconds.
struct EditEffects {
  double gainDb = 0;
  int64_t fadeIn = 0;
  int64_t fadeOut = 0;
  bool operator==(const EditEffects&) const = default;
};

inline constexpr int kMaxEditSpans = 64;
inline constexpr int64_t kMinEditDuration = 10;
inline constexpr int64_t kMaxEditDuration = 43200000;  // 12 hours

// The output duration; -1 for an invalid span or a sum past 2^63 - 1.
int64_t totalSpanDuration(const QList<EditSpan>& spans);

// A boundary between two spans maps to the later span's start.
int64_t outputToSource(const QList<EditSpan>& spans, int64_t outputMs);
// Removed audio maps to where the next kept span begins in the output.
int64_t sourceToOutput(const QList<EditSpan>& spans, int64_t sourceMs);

// The spans that play output [from, to); nothing is joined.
QList<EditSpan> sliceOutputRange(const QList<EditSpan>& spans, int64_t from, int64_t to);
// Output [from, to) replaced by `inserted`, touching neighbours joined; the
// list unchanged when the range does not fit it.
QList<EditSpan> replaceOutputRange(const QList<EditSpan>& spans, int64_t from, int64_t to,
                                   const QList<EditSpan>& inserted);

// A typed length in seconds applied to the selection [start, end] of an
// output of `outputDuration` ms; false with the reason in `message`.
bool parseSelectionLength(int64_t selectionStart, int64_t selectionEnd, int64_t outputDuration, const QString& text,
                          std::pair<int64_t, int64_t>& range, QString& message);

// Milliseconds as ffmpeg seconds with exactly three decimals ("2.600").
QString filterSeconds(int64_t ms);

// The ffmpeg filter graph from "[0:a:0]" to "[out]"; empty when the edit is
// not renderable.
QString buildEditFilterGraph(const QList<EditSpan>& spans, const EditEffects& effects);

}  // namespace sonmill
