// The QML names of the lyric display types of "Kolo.Lyrics".
#pragma once

#include "lyric_text/lyric_text_item.h"
#include "lyrics_projection/lyric_projection.h"
#include "presentation_clock/presentation_clock.h"

#include <QtQml/qqmlregistration.h>

namespace kolo::qtquick {

struct LyricProjectionType {
  Q_GADGET
  QML_FOREIGN(kolo::qtquick::KoloLyricProjection)
  QML_NAMED_ELEMENT(LyricProjection)
};

struct CachedLyricTextType {
  Q_GADGET
  QML_FOREIGN(kolo::qtquick::KoloLyricText)
  QML_NAMED_ELEMENT(CachedLyricText)
};

struct PresentationClockType {
  Q_GADGET
  QML_FOREIGN(kolo::qtquick::KoloPresentationClock)
  QML_NAMED_ELEMENT(PresentationClock)
};

}  // namespace kolo::qtquick
