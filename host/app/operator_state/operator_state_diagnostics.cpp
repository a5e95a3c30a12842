// Diagnostics entry points the frame wires. Stand-ins until diagnostics and
// the session trace land.
#include "operator_state/operator_state.h"

#include <QTimer>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::refreshDiagnosticsPanelRows() {}

void KoloQtQuickOperatorState::pollPerformanceProbe() { probePollTimer_->stop(); }

void KoloQtQuickOperatorState::recordTimingSample(const QString&, double, const QString&) {}

void KoloQtQuickOperatorState::writeSessionTraceEvent(const QString&, const QJsonObject&) {}

}  // namespace kolo::qtquick
