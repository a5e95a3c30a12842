#include "worker/lrc_files.h"

namespace sonmill {

FileResult importLrcFile(const QString&, const CancelFlagRef&) { return notAvailable(); }

FileResult exportLrcFile(const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

}  // namespace sonmill
