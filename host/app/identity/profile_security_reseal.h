// Brings the profile security store written under the earlier maker's
// identity up to date: a v1 envelope is opened and sealed again as v2.
#pragma once

#include <QByteArray>
#include <QString>

namespace kolo::qtquick {

enum class ResealOutcome { Unreadable, Unchanged, Resealed, WriteFailed };

// `content` is the whole file at `storePath`; a v1 store is written back
// there as compact v2.
ResealOutcome resealProfileSecurityStore(const QByteArray& content, const QString& storePath);

}  // namespace kolo::qtquick
