#pragma once
// Session History behind the owner password: pure transitions of the lock
// over the stored password text (a salted record's compact JSON, or a bare
// 64-digit SHA-256 of earlier versions; empty when none is set).
#include <QString>

namespace kolo::statistics {

struct AuditAdminLockState {
  bool gateVisible = false;
  bool visible = false;
  bool unlocked = false;
  QString password;  // as kept under "admin/passwordHash"

  bool operator==(const AuditAdminLockState&) const = default;
};

struct AuditAdminLockResult {
  AuditAdminLockState state;
  QString message;
  bool ok = false;
  bool refreshSessions = false;
  bool clearAuditData = false;
  bool selectionChanged = false;
  bool persistSettings = false;
};

namespace AuditAdminLock {

AuditAdminLockResult show(const AuditAdminLockState& state);
AuditAdminLockResult hideAndLock(const AuditAdminLockState& state);
AuditAdminLockResult lock(const AuditAdminLockState& state);
// The text as typed; an unsalted password that matches is stored again salted.
AuditAdminLockResult unlock(const AuditAdminLockState& state, const QString& entered);
// Both texts trimmed; needs the lock open.
AuditAdminLockResult setPassword(const AuditAdminLockState& state, const QString& password,
                                 const QString& confirmation);
AuditAdminLockResult clearPassword(const AuditAdminLockState& state, const QString& entered);
bool passwordSet(const AuditAdminLockState& state);
AuditAdminLockResult refuse(const AuditAdminLockState& state, const QString& message);
// Another DJ profile closes the lock and leaves the panel as it is.
AuditAdminLockState profileLoaded(const AuditAdminLockState& state);

}  // namespace AuditAdminLock
}  // namespace kolo::statistics
