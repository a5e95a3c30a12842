#include "records/singer_status.h"

namespace kolo::records {

QString singerStatus(const SingerStatusMap& statuses, qint32 singerId) {
  return statuses.value(singerId, kStatusReady);
}

}  // namespace kolo::records
