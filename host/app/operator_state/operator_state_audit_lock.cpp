// The owner password in front of Session History: each operation's
// transition is decided by the pure lock rules, then applied here in one step.
#include "operator_state/operator_state.h"

#include "statistics/audit_admin_lock.h"

namespace kolo::qtquick {

namespace lock = kolo::statistics::AuditAdminLock;

kolo::statistics::AuditAdminLockState KoloQtQuickOperatorState::auditAdminLockState() const {
  return {session_.auditAdminGateVisible, session_.auditAdminVisible, session_.auditAdminUnlocked,
          settings_.layout.auditAdminPasswordHash};
}

bool KoloQtQuickOperatorState::auditAdminPasswordSet() const {
  return lock::passwordSet(auditAdminLockState());
}

bool KoloQtQuickOperatorState::applyAuditAdminLock(
    const kolo::statistics::AuditAdminLockResult& result) {
  session_.auditAdminGateVisible = result.state.gateVisible;
  session_.auditAdminVisible = result.state.visible;
  session_.auditAdminUnlocked = result.state.unlocked;
  settings_.layout.auditAdminPasswordHash = result.state.password;
  if (result.clearAuditData) {
    // The match rows and the report key stay: they read as empty while locked.
    audit_.allRows.clear();
    audit_.rows.clear();
    audit_.actionRows.clear();
    audit_.selectedIndex = audit_.selectedSourceIndex = 0;
  }
  status_.status = result.message;
  if (result.selectionChanged) emit auditSelectionChanged();
  // A new or upgraded password is on disk before anything else runs.
  if (result.persistSettings) persistSettingsNow();
  if (result.refreshSessions) {
    refreshAuditSessions();
    status_.status = result.message;
  }
  emit changed();
  return result.ok;
}

void KoloQtQuickOperatorState::showAuditAdmin() {
  applyAuditAdminLock(lock::show(auditAdminLockState()));
}

void KoloQtQuickOperatorState::hideAuditAdmin() {
  applyAuditAdminLock(lock::hideAndLock(auditAdminLockState()));
}

void KoloQtQuickOperatorState::lockAuditAdmin() {
  applyAuditAdminLock(lock::lock(auditAdminLockState()));
}

bool KoloQtQuickOperatorState::unlockAuditAdmin(const QString& password) {
  return applyAuditAdminLock(lock::unlock(auditAdminLockState(), password));
}

bool KoloQtQuickOperatorState::setAuditAdminPassword(const QString& password,
                                                     const QString& confirmPassword) {
  return applyAuditAdminLock(lock::setPassword(auditAdminLockState(), password, confirmPassword));
}

bool KoloQtQuickOperatorState::clearAuditAdminPassword(const QString& password) {
  return applyAuditAdminLock(lock::clearPassword(auditAdminLockState(), password));
}

}  // namespace kolo::qtquick
