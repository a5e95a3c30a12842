#include "editor/edit_timeline.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sonmill {
namespace {

bool validSpan(const EditSpan& span) { return span.start >= 0 && span.start < span.end; }

bool renderable(const QList<EditSpan>& spans, const EditEffects& effects, int64_t total) {
  if (spans.isEmpty() || spans.size() > kMaxEditSpans) return false;
  if (total < kMinEditDuration || total > kMaxEditDuration) return false;
  if (!std::isfinite(effects.gainDb) || effects.gainDb < -60 || effects.gainDb > 24) return false;
  return effects.fadeIn >= 0 && effects.fadeOut >= 0 && effects.fadeIn <= total && effects.fadeOut <= total;
}

}  // namespace

// Whole milliseconds, so no detour through floating point.
QString filterSeconds(int64_t ms) {
  return QStringLiteral("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

int64_t totalSpanDuration(const QList<EditSpan>& spans) {
  int64_t total = 0;
  for (const EditSpan& span : spans) {
    if (!validSpan(span)) return -1;
    const int64_t length = span.end - span.start;
    if (total > std::numeric_limits<int64_t>::max() - length) return -1;
    total += length;
  }
  return total;
}

int64_t outputToSource(const QList<EditSpan>& spans, int64_t outputMs) {
  int64_t rest = std::max<int64_t>(outputMs, 0);
  for (const EditSpan& span : spans) {
    const int64_t length = span.end - span.start;
    if (rest < length) return span.start + rest;
    rest -= length;
  }
  return spans.isEmpty() ? 0 : spans.last().end;
}

int64_t sourceToOutput(const QList<EditSpan>& spans, int64_t sourceMs) {
  int64_t offset = 0;
  for (const EditSpan& span : spans) {
    if (sourceMs < span.end) return offset + std::max<int64_t>(0, sourceMs - span.start);
    offset += span.end - span.start;
  }
  return offset;
}

QList<EditSpan> sliceOutputRange(const QList<EditSpan>& spans, int64_t from, int64_t to) {
  if (totalSpanDuration(spans) < 0 || from < 0 || to <= from) return {};
  QList<EditSpan> out;
  int64_t begins = 0;
  for (const EditSpan& span : spans) {
    const int64_t length = span.end - span.start;
    const int64_t first = std::max(from, begins);
    const int64_t last = std::min(begins + length, to);
    if (first < last) out.append({span.start + first - begins, span.start + last - begins});
    begins += length;
  }
  return out;
}

QList<EditSpan> replaceOutputRange(const QList<EditSpan>& spans, int64_t from, int64_t to,
                                   const QList<EditSpan>& inserted) {
  const int64_t total = totalSpanDuration(spans);
  if (from < 0 || to < from || total < to) return spans;
  const QList<EditSpan> parts = sliceOutputRange(spans, 0, from) + inserted + sliceOutputRange(spans, to, total);
  QList<EditSpan> joined;
  for (const EditSpan& span : parts) {
    if (!joined.isEmpty() && joined.last().end == span.start) {
      joined.last().end = span.end;
    } else {
      joined.append(span);
    }
  }
  return joined;
}

bool parseSelectionLength(int64_t a, int64_t b, int64_t c, const QString& text, std::pair<int64_t, int64_t>& range,
                          QString& message) {
  if (a < 0 || b < a || b > c || c < 1 || c > kMaxEditDuration) {
    message = QStringLiteral("Open a timeline first.");
    return false;
  }
  static const QRegularExpression pattern(QStringLiteral("^(?:[0-9]{1,28}(?:[.,][0-9]{1,3})?|[.,][0-9]{1,3})$"));
  const QString typed = text.trimmed();
  if (typed.size() > 32 || !pattern.match(typed).hasMatch()) {
    message = QStringLiteral("Use seconds with up to three decimal places, such as 2.6.");
    return false;
  }
  const QStringList parts = QString(typed).replace(QLatin1Char(','), QLatin1Char('.')).split(QLatin1Char('.'));
  bool fits = true;
  const uint64_t whole = parts.first().isEmpty() ? 0 : parts.first().toULongLong(&fits);
  int64_t length = c;  // more whole seconds than 64 bits hold: the whole timeline
  if (fits) {
    const int64_t millis = parts.size() > 1 ? parts.at(1).leftJustified(3, QLatin1Char('0')).toLongLong() : 0;
    const uint64_t cappedSeconds = std::min<uint64_t>(whole, static_cast<uint64_t>(c / 1000 + 1));
    length = std::min(static_cast<int64_t>(cappedSeconds) * 1000 + millis, c);
  }
  if (length <= 0) {
    message = QStringLiteral("Selection length must be greater than zero.");
    return false;
  }
  if (b == c && a > 0) {
    range = {c - length, c};
  } else {
    const int64_t start = std::min(a, c - length);
    range = {start, start + length};
  }
  message.clear();
  return true;
}

QString buildEditFilterGraph(const QList<EditSpan>& spans, const EditEffects& effects) {
  const int64_t total = totalSpanDuration(spans);
  if (!renderable(spans, effects, total)) return {};
  const qsizetype n = spans.size();
  QString graph;
  if (n >= 2) {
    graph += QStringLiteral("[0:a:0]asplit=%1").arg(n);
    for (qsizetype i = 0; i < n; ++i) graph += QStringLiteral("[s%1]").arg(i);
    graph += QLatin1Char(';');
  }
  for (qsizetype i = 0; i < n; ++i) {
    graph += n == 1 ? QStringLiteral("[0:a:0]") : QStringLiteral("[s%1]").arg(i);
    graph += QStringLiteral("atrim=start=%1:end=%2,asetpts=PTS-STARTPTS[a%3];")
                 .arg(filterSeconds(spans[i].start), filterSeconds(spans[i].end))
                 .arg(i);
  }
  for (qsizetype i = 0; i < n; ++i) graph += QStringLiteral("[a%1]").arg(i);
  graph += n == 1 ? QStringLiteral("anull") : QStringLiteral("concat=n=%1:v=0:a=1").arg(n);
  graph += QStringLiteral(",volume=%1dB:precision=double").arg(effects.gainDb, 0, 'f', 6);
  if (effects.fadeIn != 0) graph += QStringLiteral(",afade=t=in:st=0:d=%1").arg(filterSeconds(effects.fadeIn));
  if (effects.fadeOut != 0) {
    graph += QStringLiteral(",afade=t=out:st=%1:d=%2").arg(filterSeconds(total - effects.fadeOut), filterSeconds(effects.fadeOut));
  }
  graph += QStringLiteral("[out]");
  return graph;
}

}  // namespace sonmill
