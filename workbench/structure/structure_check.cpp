#include "structure/structure_check.h"

namespace sonmill {

FileResult checkFileStructure(const QString&, const CancelFlagRef&) { return notAvailable(); }

}  // namespace sonmill
