// Diagnostics entry points the frame wires; the panel and the probe are
// stand-ins until diagnostics land.
#include "operator_state/operator_state.h"

#include <QTimer>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::refreshDiagnosticsPanelRows() {}

void KoloQtQuickOperatorState::pollPerformanceProbe() { probePollTimer_->stop(); }

void KoloQtQuickOperatorState::recordTimingSample(const QString& label, double milliseconds, const QString& detail) {
  kolo::records::recordTimingSample(timingStats_, settings_.layout.diagnosticsEnabled, label, milliseconds, detail);
}

}  // namespace kolo::qtquick
