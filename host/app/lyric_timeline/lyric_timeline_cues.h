// A parsed lyric timeline as the cue maps the lyric projection reads; word
// ranges are laid end to end over the cue text and widened to whole clusters.
#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

struct kolo_lyric_timeline;

namespace kolo::qtquick {

struct PreparedLyricTimeline {
  std::shared_ptr<kolo_lyric_timeline> timeline;
  QString error;
};

// {"cues", "profile", "error"}.
QVariantMap lyricTimelineCues(const PreparedLyricTimeline& prepared);

}  // namespace kolo::qtquick
