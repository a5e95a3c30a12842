// Texts and numbers of the disk performance probe shown by the diagnostics.
// Stand-in: the state a probe starts from; running it comes with diagnostics.
#pragma once

#include <QString>

namespace kolo::qtquick {

struct PerformanceProbeState {
  PerformanceProbeState();

  QString phase = QStringLiteral("idle");
  QString status = QStringLiteral("Ready");
  QString exportPath;
};

}  // namespace kolo::qtquick
