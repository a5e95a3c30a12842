#include "lyrics_projection/lyric_projection.h"

#include "creation_log/creation_log.h"

#include <cmath>

namespace kolo::qtquick {

KoloLyricProjection::KoloLyricProjection(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloLyricProjection"));
}

void KoloLyricProjection::setCues(const QVariantList& cues) {
  if (cues == cues_) return;
  cues_ = cues;
  LyricCueSet set = buildLyricCueRecords(cues_);
  records_ = std::move(set.cues);
  voiceNames_ = std::move(set.voiceNames);
  endTree_.build(records_);
  rowsDirty_ = true;
  emit cuesChanged();
  rebuildRows();
}

void KoloLyricProjection::setSourceTime(double milliseconds) {
  if (!std::isfinite(milliseconds) || milliseconds == sourceTime_) return;
  sourceTime_ = milliseconds;
  rebuildRows();
  emit sourceTimeChanged();
}

void KoloLyricProjection::setSynchronizedLyrics(bool synchronized) {
  if (synchronized == synchronizedLyrics_) return;
  synchronizedLyrics_ = synchronized;
  rowsDirty_ = true;
  rebuildRows();
  emit synchronizedLyricsChanged();
}

void KoloLyricProjection::rebuildRows() {
  visitedNodes_ = 0;
  if (!synchronizedLyrics_ && !rowsDirty_) return;
  std::vector<LyricRowKey> keys = synchronizedLyrics_
                                      ? synchronizedRowKeys(records_, endTree_, sourceTime_, &visitedNodes_)
                                      : plainRowKeys(records_);
  if (!rowsDirty_ && keys == rowKeys_) return;
  rowKeys_ = std::move(keys);
  rowsDirty_ = false;
  QVariantList rows;
  rows.reserve(qsizetype(rowKeys_.size()));
  for (const LyricRowKey& key : rowKeys_)
    rows.append(lyricRowMap(records_[size_t(key.first)], key, synchronizedLyrics_));
  rows_ = std::move(rows);
  selectionKey_ = lyricSelectionKey(rowKeys_);
  ++selectionRevision_;
  emit rowsChanged();
}

}  // namespace kolo::qtquick
