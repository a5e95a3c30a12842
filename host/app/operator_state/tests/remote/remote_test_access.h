// Reaches the operator state's remote members for the request server tests
// and the load driver.
#pragma once

#include "operator_state/operator_state.h"

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void setPort(int port) { state_.settings_.remoteQueue.remoteQueuePort = port; }
  void setToken(const QString& token) { state_.localControlToken_ = token; }
  void setMediaIndexing(bool indexing) { state_.libraryState_.mediaIndexing = indexing; }
  void unlockAudit() { state_.session_.auditAdminUnlocked = true; }
  qsizetype requestInfoCount() const { return state_.remoteRequestInfo_.size(); }
  void writeLog() { state_.writeNetworkRequestLog(); }

 private:
  KoloQtQuickOperatorState& state_;
};

}  // namespace kolo::qtquick
