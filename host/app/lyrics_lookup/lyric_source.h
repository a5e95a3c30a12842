// What a lyric source lookup yields, and how a caller asks it to stop.
#pragma once

#include "media_handles/kolo_media_handles.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace kolo::qtquick {

using LyricTimelineOwner = std::shared_ptr<kolo_lyric_timeline>;

// Takes ownership; a null timeline gives an empty owner.
LyricTimelineOwner ownLyricTimeline(kolo_lyric_timeline* timeline);

// All three empty: the song has no lyric source (also a stopped lookup).
struct LyricSourceResult {
  LyricTimelineOwner timeline;
  QString path;
  QString error;

  bool empty() const { return !timeline && path.isEmpty() && error.isEmpty(); }
};

// A stop is asked for by a flag another thread sets, or by a predicate.
struct LyricStop {
  const std::atomic_bool* flag = nullptr;
  std::function<bool()> predicate;

  bool requested() const {
    return (flag != nullptr && flag->load(std::memory_order_relaxed)) || (predicate && predicate());
  }
};

// The error text of a timeline that is not ok.
QString lyricTimelineErrorText(const kolo_lyric_timeline* timeline);

}  // namespace kolo::qtquick
