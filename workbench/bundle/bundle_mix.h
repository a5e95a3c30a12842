// A bundle's tracks mixed through its edit plan into one verified 32-bit
// float stereo WAV at 48 kHz beside the bundle, never inside it.
#pragma once

#include "bundle/bundle_model.h"
#include "editor/audio_pipelines.h"

#include <QMap>

namespace sonmill {

AudioJobResult bundleRenderFailure(const QString& message);

AudioJobResult renderBundleMix(const BundleModel& bundle, const BundleEditPlan& plan, const QString& outputPath,
                               bool allowUnsupported, const CancelFlagRef& cancel);

// The ffmpeg inputs and the graph ending in "[out]"; empty with `message`
// when nothing is audible. `staged` maps track indices to their EQ stage files.
QString buildBundleMixGraph(const BundleModel& bundle, const BundleEditPlan& plan, const QMap<int, QString>& staged,
                            QStringList& inputArguments, QString& message);

// The track decoded to raw stereo floats at 48 kHz with its EQ points
// applied in source time, written to the new file `stagePath`.
bool stageTrackEq(const BundleModel& bundle, const BundleTrack& track, const TrackMix& mix, const QString& stagePath,
                  const CancelFlagRef& cancel, QString& message);

// Whether the track sounds in the mix: available, unmuted, and soloed when
// any track is.
bool trackAudible(const BundleModel& bundle, const BundleEditPlan& plan, int index);

// A new output must sit outside the bundle, compared by the canonical path of
// its folder so no link into the bundle slips through.
bool outsideBundle(const QString& rootPath, const QString& folder);

}  // namespace sonmill
