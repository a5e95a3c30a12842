#include "library/library_controller.h"

#include "creation_log/creation_log.h"
#include "library/library_view_state.h"

namespace kolo::qtquick {

QVariantList KoloLibraryController::providerOptions() const { return libraryProviderOptions(); }

int KoloLibraryController::searchDebounceMilliseconds() const { return 50; }

}  // namespace kolo::qtquick
