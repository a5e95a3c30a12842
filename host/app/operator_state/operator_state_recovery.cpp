// Event recovery entry points the frame wires.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

void KoloQtQuickOperatorState::onRecoveryWriteResult(const KoloRecoveryWriter::Result& result) {
  // A result that arrives after shutdown is discarded.
  if (shuttingDown_.load()) return;
  applyRecoveryWriteResult(result);
}

void KoloQtQuickOperatorState::refreshRecoveryWriterStatus(bool apply) {
  if (!recoveryWriter_) return;
  const KoloRecoveryWriter::Result last = recoveryWriter_->status();
  if (apply) applyRecoveryWriteResult(last);
}

// Stand-ins until event recovery lands.
void KoloQtQuickOperatorState::applyRecoveryWriteResult(const KoloRecoveryWriter::Result&) {}

void KoloQtQuickOperatorState::requestRecoveryRestore(bool) { refreshPublishedState(); }

void KoloQtQuickOperatorState::saveEventRecovery() {}

}  // namespace kolo::qtquick
