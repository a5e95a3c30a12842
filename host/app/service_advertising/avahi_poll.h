// Avahi's poll interface over Qt socket notifiers and timers, so the client
// runs on the thread of the calling event loop without a thread of its own.
#pragma once

#include <avahi-common/watch.h>

namespace kolo::qtquick {

// The returned table is valid for the life of the program.
const AvahiPoll* qtAvahiPoll();

}  // namespace kolo::qtquick
