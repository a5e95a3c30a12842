// The two documents of a bundle the workbench reads and writes: the
// automation document's equaliser points and the manifest's edit section,
// and the rules every edit plan must pass.
#pragma once

#include "bundle/bundle_model.h"

namespace sonmill {

// The automation targets into the tracks' EQ points, `eqModeled` flags and
// the bundle's warnings; false with the message of the first broken rule.
bool readAutomationTargets(BundleModel& bundle, QString& message);

// Whether `effect` is an equaliser automation the workbench models; `points`
// is only meaningful on true.
bool parseEqAutomation(const kolo::json::Value& effect, QList<EqPoint>& points);

// The manifest's edit section over the default plan; false with a message.
bool readBundleEditSection(const kolo::json::Value& section, const QList<BundleTrack>& tracks,
                           BundleEditPlan& plan, QString& message);

bool validateBundleEditPlan(const BundleModel& bundle, const BundleEditPlan& plan, QString& message);

kolo::json::Value eqAutomationEffect(const QList<EqPoint>& points);
// The opened automation with the changed EQ of modelled tracks written in.
kolo::json::Value updatedAutomation(const BundleModel& bundle, const BundleEditPlan& plan);
kolo::json::Value bundleEditSection(const BundleModel& bundle, const BundleEditPlan& plan);

}  // namespace sonmill
