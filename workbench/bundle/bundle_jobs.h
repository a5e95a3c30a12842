// The bodies of the bundle session's export and analysis jobs; they run on
// a worker thread over copies of the bundle and plan.
#pragma once

#include "bundle/bundle_model.h"
#include "editor/audio_pipelines.h"

namespace sonmill {

// The rendered mix encoded by the destination's suffix (WAV, FLAC or MP3)
// and published there without replacing anything.
AudioJobResult exportBundleMix(const BundleModel& bundle, const BundleEditPlan& plan, const QString& destination,
                               bool allowUnsupported, const CancelFlagRef& cancel);

struct BundleAnalysisRequest {
  bool mix = false;  // the rendered mix, else the selected track's lane
  int track = 0;
  qint64 start = 0;  // output times
  qint64 end = 0;
  bool allowUnsupported = false;
  bool spectrum = true;
};

AudioJobResult analyzeBundleSelection(const BundleModel& bundle, const BundleEditPlan& plan,
                                      const BundleAnalysisRequest& request, const CancelFlagRef& cancel);

}  // namespace sonmill
