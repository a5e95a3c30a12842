// The last check of a report export on its lane thread: a destination that
// turns out to be a library file (through a link, say) is refused before
// anything is written.
#pragma once

#include "library/library_export.h"
#include "operator_state/background_work.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kolo::qtquick {

template <class Write>
QVariantMap writeUnlessLibraryFile(const QString& destination, const QStringList& libraryFiles,
                                   Write write) {
  if (exportDestinationIsLibraryFile(destination, libraryFiles))
    return {{QStringLiteral("refused"), true}};
  return exportResult(write());
}

// The completion's status: refused, `done` for "ok", else `failed`.
inline QString reportExportStatus(const QVariantMap& result, const QString& done,
                                  const QString& failed) {
  if (result.value(QStringLiteral("refused")).toBool())
    return QStringLiteral("Export destination is part of the media library");
  return result.value(QStringLiteral("ok")).toBool() ? done : failed;
}

}  // namespace kolo::qtquick
