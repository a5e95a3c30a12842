// The summary of the refusals the core collected while importing a song index.
#pragma once

#include <QJsonObject>

namespace kolo::qtquick {

// {"rejected", "target", "reason", "offset", "length", "expected", "actual",
// "record", "byTarget"} from the object under "primitiveDiagnostics", or an
// empty object when that is missing, inconsistent or reports no refusal.
QJsonObject summarizePrimitiveDiagnostics(const QJsonObject& holder);

}  // namespace kolo::qtquick
