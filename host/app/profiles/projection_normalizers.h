// The projection's normalisers taken from the table that applying uses, so an
// import is judged by exactly the rules that would apply it.
#pragma once

#include "profiles/profile_schema_projection.h"

namespace kolo::qtquick {

template <class ApplyNormalizers>
ProfileProjectionNormalizers profileProjectionNormalizers(const ApplyNormalizers& n, QSet<QString> customColorRoles,
                                                          ProfileProjectionNormalizers::PresetIds presetIds) {
  ProfileProjectionNormalizers p;
  p.numbers = ProfileProjectionNormalizers::Numbers{
      n.applicationFontSize, n.controlFontSize,    n.controlHeight,          n.controlWidthScale,
      n.jogSeconds,          n.fadeSeconds,        n.statisticsSnapshotLimit, n.remoteQueuePort,
      n.marqueeSingerCount,  n.marqueeSpeed,       n.textShadowStrength,     n.lyricDisplayScale,
      n.progressBarThickness, n.crossfader,        n.musicFadeSeconds};
  p.texts = ProfileProjectionNormalizers::Texts{n.marqueeDirection, n.progressBarPosition, n.fillerMode,
                                                n.crossfaderCurve};
  p.listElements = ProfileProjectionNormalizers::ListElements{
      [f = n.textFieldFontSize](double v, int i) { return f(i, v); },
      [f = n.textFieldX](double v, int i) { return double(f(i, v)); },
      [f = n.textFieldY](double v, int i) { return double(f(i, v)); },
      [f = n.equalizerGain](double v, int) { return f(v); }};
  p.defaultHotkeys = n.defaultHotkeys;
  p.customColorRoles = std::move(customColorRoles);
  p.presetIds = std::move(presetIds);
  return p;
}

}  // namespace kolo::qtquick
