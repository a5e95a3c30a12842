#include "remote/index_progress_text.h"

namespace kolo::qtquick {

QString indexProgressText(bool indexing, uint64_t processed, uint64_t total, const QString& status) {
  if (!indexing || !status.isEmpty()) return status;
  if (total > 0 && total >= processed) {
    return QStringLiteral("Loading song index: %1 of %2 tracks").arg(processed).arg(total);
  }
  return QStringLiteral("Song indexer scanning media folders...");
}

}  // namespace kolo::qtquick
