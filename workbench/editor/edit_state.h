// One undoable state of the audio edit, and the pure rules the editor
// applies to it: the output waveform, playback order and live skipping.
#pragma once

#include "editor/edit_timeline.h"

#include <QVariantList>

#include <optional>

namespace sonmill {

struct EditState {
  QList<EditSpan> spans;
  double gainDb = 0;
  int64_t fadeIn = 0;
  int64_t fadeOut = 0;
  // A NaN gain equals nothing, as double comparison has it.
  bool operator==(const EditState&) const = default;
};

// One span over the whole source, no gain, no fades.
EditState pristineEditState(int64_t sourceDuration);

// 2048 points of the output, each the loudest source peak under it.
QVariantList outputPeaks(const QList<EditSpan>& spans, const QVariantList& sourcePeaks, int64_t sourceDuration);

// "start"/"end" in output ms and "sourceStart"/"sourceEnd" per span.
QVariantList editRegions(const QList<EditSpan>& spans);

// Some span starts before the end of the one before it: the edit repeats or
// reorders source audio and can only be heard from a rendered preview.
bool outOfSourceOrder(const QList<EditSpan>& spans);

// Where a player at source position `position` must go to skip removed
// audio: nothing to stay, a span start to seek to, or -1 to stop.
std::optional<int64_t> liveSkipTarget(const QList<EditSpan>& spans, int64_t position);

}  // namespace sonmill
