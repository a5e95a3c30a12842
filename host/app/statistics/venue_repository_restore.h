#pragma once
// A venue's stored event (singers, queue, current performance, history)
// replaces the core's event; singers come back under new core ids.
#include <QJsonObject>

#include "api/kolo_core.h"

namespace kolo::statistics {

struct VenueRestoreCounts {
  qint32 mappedSingerId = 0;  // new id of the selected stored singer, 0 when not restored
  int singers = 0;
  int queueEntries = 0;
  int historyEntries = 0;
  bool currentRestored = false;
};

// Entries whose singer was not restored, and anything the core refuses, are
// left out. Without a core nothing happens.
VenueRestoreCounts restoreVenueRepository(kolo_core* core, const QJsonObject& repository,
                                          qint32 selectedSingerId);

}  // namespace kolo::statistics
