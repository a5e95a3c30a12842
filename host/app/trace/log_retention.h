// Old session logs: only the newest few stay, each with its crash marker.
#pragma once

#include <QString>

namespace kolo::trace {

inline constexpr int kKeptSessionLogs = 6;

// Keeps the kKeptSessionLogs newest regular files "session-*.jsonl" of
// `folder` (previous parts count among them) and deletes the rest, each with
// "<path>.crash.bin". Links and other kinds of file are left alone.
void pruneSessionLogs(const QString& folder);

}  // namespace kolo::trace
