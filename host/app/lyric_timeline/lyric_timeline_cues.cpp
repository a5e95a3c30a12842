#include "lyric_timeline/lyric_timeline_cues.h"

#include "media_handles/kolo_media_handles.h"

#include <QTextBoundaryFinder>
#include <QVariantList>

#include <algorithm>

namespace kolo::qtquick {

namespace {

QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The cluster boundary at or before `offset`, and the one at or after it.
qsizetype boundaryAtOrBefore(QTextBoundaryFinder& finder, qsizetype offset) {
  finder.setPosition(offset);
  return finder.isAtBoundary() ? offset : std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}

qsizetype boundaryAtOrAfter(QTextBoundaryFinder& finder, qsizetype offset, qsizetype length) {
  finder.setPosition(offset);
  if (finder.isAtBoundary()) return offset;
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? length : next;
}

QVariantList wordMaps(const kolo_lyric_timeline* timeline, uint64_t cueIndex, const kolo_lyric_cue_view& cue,
                      const QString& text) {
  QVariantList words;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype offset = 0;
  for (uint32_t w = 0; w < cue.word_count; ++w) {
    kolo_lyric_word_view word{};
    if (!kolo_lyric_timeline_word(timeline, cueIndex, w, &word)) continue;
    const QString wordText = utf8(word.text);
    const qsizetype displayStart = offset >= text.size() ? offset : boundaryAtOrBefore(finder, offset);
    offset += wordText.size();
    offset = offset >= text.size() ? offset : boundaryAtOrAfter(finder, offset, text.size());
    words.append(QVariantMap{{QStringLiteral("startMs"), qint64(word.start_ms)},
                             {QStringLiteral("endMs"), qint64(word.end_ms)},
                             {QStringLiteral("hasEnd"), word.has_end != 0},
                             {QStringLiteral("text"), wordText},
                             {QStringLiteral("displayStart"), qint64(displayStart)},
                             {QStringLiteral("displayEnd"), qint64(offset)}});
  }
  return words;
}

}  // namespace

QVariantMap lyricTimelineCues(const PreparedLyricTimeline& prepared) {
  QVariantList cues;
  QString profile;
  if (const kolo_lyric_timeline* timeline = prepared.timeline.get()) {
    profile = utf8(kolo_lyric_timeline_profile(timeline));
    const uint64_t count = kolo_lyric_timeline_cue_count(timeline);
    for (uint64_t i = 0; i < count; ++i) {
      kolo_lyric_cue_view cue{};
      if (!kolo_lyric_timeline_cue(timeline, i, &cue)) continue;
      const QString text = utf8(cue.text);
      cues.append(QVariantMap{{QStringLiteral("startMs"), qint64(cue.start_ms)},
                              {QStringLiteral("endMs"), qint64(cue.end_ms)},
                              {QStringLiteral("hasEnd"), cue.has_end != 0},
                              {QStringLiteral("text"), text},
                              {QStringLiteral("voice"), utf8(cue.voice)},
                              {QStringLiteral("words"), wordMaps(timeline, i, cue, text)}});
    }
  }
  return {{QStringLiteral("cues"), cues}, {QStringLiteral("profile"), profile}, {QStringLiteral("error"), prepared.error}};
}

}  // namespace kolo::qtquick
