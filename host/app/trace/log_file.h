// Appending one line to a session log, rotating it into its previous part.
#pragma once

#include <QByteArray>

namespace kolo::trace {

// The previous part of the log at `logPath`.
QByteArray previousPartPath(const QByteArray& logPath);

// Appends `line` to the log (made 0600 when missing). When the log would grow
// past kMaxLogBytes it first becomes the previous part, replacing an older
// one; a failed rename or open loses the line.
void appendLogLine(const QByteArray& logPath, const QByteArray& line);

}  // namespace kolo::trace
