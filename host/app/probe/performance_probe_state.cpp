#include "probe/performance_probe_state.h"

#include "creation_log/creation_log.h"

#include <QDir>
#include <QStandardPaths>

namespace kolo::qtquick {

PerformanceProbeState::PerformanceProbeState()
    : exportPath(QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                     .filePath(QStringLiteral("performance-probe.json"))) {
  recordCreation(QStringLiteral("PerformanceProbeState"));
}

}  // namespace kolo::qtquick
