// Display-ready facts of a file's single audio stream, from ffprobe.
#pragma once

#include "inspection/tool_runner.h"
#include "worker/file_result.h"

#include <QVariantMap>

namespace sonmill {

// The property map, only "warning" when ffprobe is missing, fails or is
// bounded, and empty when cancelled before the probe started.
// `bounds` exist to be shortened by tests.
QVariantMap inspectTechnicalProperties(const QString& path, const CancelFlagRef& cancel,
                                       const ToolBounds& bounds = ToolBounds{});

}  // namespace sonmill
