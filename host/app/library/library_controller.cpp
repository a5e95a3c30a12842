#include "library/library_controller.h"

#include "creation_log/creation_log.h"

#include <algorithm>

namespace kolo::qtquick {

KoloLibraryController::KoloLibraryController(KoloQtQuickOperatorState* state, QObject* parent)
    : QObject(parent), state_(state) {
  recordCreation(QStringLiteral("KoloLibraryController"));
}

void KoloLibraryController::setIndexProgressPercent(int percent) { indexProgressPercent_ = percent; }

void KoloLibraryController::setPageSize(int rows) { pageSize_ = rows; }

int KoloLibraryController::pageCount() const { return libraryPageCount(total_, pageSize_); }

}  // namespace kolo::qtquick
