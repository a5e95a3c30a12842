// Saving an edited bundle as a complete new bundle folder: every file copied
// and verified, the plan written into the copy, published in one rename that
// never replaces anything. The opened folder is only read.
#pragma once

#include "bundle/bundle_open.h"

namespace sonmill {

BundleResult saveBundleCopy(const BundleModel& bundle, const BundleEditPlan& plan, const QString& destination,
                            const CancelFlagRef& cancel);

// The object as JSON text with sorted keys and 4-space indent, truncating the
// file; true only when every byte was written and flushed.
bool writeBundleJson(const QString& path, const kolo::json::Value& object);

}  // namespace sonmill
