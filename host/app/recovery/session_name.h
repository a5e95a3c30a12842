// The names an event session is shown and saved under.
#pragma once

#include <QDateTime>
#include <QString>

namespace kolo::qtquick {

inline constexpr int kSessionNameMaximumLength = 160;

// White space collapsed, NULs removed, at most 160 UTF-16 units without a
// cut surrogate pair.
QString sanitizeSessionName(const QString& name);

// The custom name, else "<profile> — <short start time>".
QString sessionDisplayName(const QString& customName, const QString& profileName, const QDateTime& startedAt);

}  // namespace kolo::qtquick
