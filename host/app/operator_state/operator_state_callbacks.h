// Callbacks the operator state hands to its collaborators, and the rules
// behind them that need no operator state.
#pragma once

#include <QString>

#include <cstdint>

struct kolo_core;

namespace kolo::qtquick {

// A library song with this id exists: one core call, not a walk of the table.
bool coreSongExists(kolo_core* core, int32_t songId);

// A fresh identifier without braces, for new profiles and venues.
QString newProfileId();

}  // namespace kolo::qtquick
