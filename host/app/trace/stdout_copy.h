// The copy of trace lines on standard output, for a supervising process or a
// terminal. A gone, full or paused reader must never stop the show, so the
// copy is dropped rather than waited for.
#pragma once

#include <QByteArray>

namespace kolo::trace {

// Keeps a gone reader of the copy from ending the process (SIGPIPE ignored
// for the whole run).
void ignoreBrokenPipes();

// Writes `line` to `fd` only while a poll with timeout 0 says it is writable;
// drops what cannot be written at once.
void copyLineWithoutBlocking(int fd, const QByteArray& line);

}  // namespace kolo::trace
