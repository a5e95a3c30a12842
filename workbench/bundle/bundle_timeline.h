// Pure rules of the bundle session's timeline: track waveforms through the
// edit, and EQ points anchored to source time shown on the output timeline.
#pragma once

#include "bundle/bundle_model.h"

#include <QVariantList>

namespace sonmill {

// 512 columns of a track's stored peaks (over `peakDurationMs` of audio) as
// the spans play them; empty when there is nothing to show.
QVariantList trackColumns(const QList<EditSpan>& spans, const QVariantList& peaks, qint64 peakDurationMs);

// The gains of the last point at or before `sourceTime`; 15 zeros before any.
QVariantList eqGainsAt(const QList<EqPoint>& points, qint64 sourceTime);

// {"sourceTime", "outputTime"} for every span that plays each point.
QVariantList eqPointsOnTimeline(const QList<EqPoint>& points, const QList<EditSpan>& spans);

// The points with {sourceTime, gains} replacing a point at the same time or
// inserted in order.
QList<EqPoint> withEqPoint(QList<EqPoint> points, const EqPoint& point);

// The built-in presets, {name, gains}.
QVariantList bundleEqPresets();

}  // namespace sonmill
