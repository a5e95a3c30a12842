#include "lyrics_projection/lyric_projection.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloLyricProjection::KoloLyricProjection(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloLyricProjection"));
}

// Row building belongs to the lyric display; until it lands the setters only
// store their value and mark the rows stale.
void KoloLyricProjection::setCues(const QVariantList& cues) {
  if (cues == cues_) return;
  cues_ = cues;
  rowsStale_ = true;
  emit cuesChanged();
}

void KoloLyricProjection::setSourceTime(double milliseconds) {
  if (milliseconds == sourceTime_) return;
  sourceTime_ = milliseconds;
  emit sourceTimeChanged();
}

void KoloLyricProjection::setSynchronizedLyrics(bool synchronized) {
  if (synchronized == synchronizedLyrics_) return;
  synchronizedLyrics_ = synchronized;
  rowsStale_ = true;
  emit synchronizedLyricsChanged();
}

}  // namespace kolo::qtquick
