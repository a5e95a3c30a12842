#include "lyrics_lookup/lyric_source.h"

namespace kolo::qtquick {

LyricTimelineOwner ownLyricTimeline(kolo_lyric_timeline* timeline) {
  if (timeline == nullptr) return {};
  return LyricTimelineOwner(timeline, &kolo_lyric_timeline_free);
}

QString lyricTimelineErrorText(const kolo_lyric_timeline* timeline) {
  if (timeline == nullptr) return QStringLiteral("Lyric handle unavailable");
  return QString::fromUtf8(kolo_lyric_timeline_error(timeline));
}

}  // namespace kolo::qtquick
