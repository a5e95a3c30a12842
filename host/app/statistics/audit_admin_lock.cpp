#include "statistics/audit_admin_lock.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "profile_security/profile_password.h"
#include "profile_security/profile_security_hex.h"

namespace kolo::statistics::AuditAdminLock {
namespace {

constexpr qsizetype kDigestDigits = 64;

// No password set matches every text; anything stored that does not verify
// (an unknown form included) keeps the lock closed.
bool matches(const QString& stored, const QString& entered) {
  return stored.isEmpty() || kolo::qtquick::verifyOwnerPassword(entered, stored);
}

bool isUnsalted(const QString& stored) {
  if (kolo::qtquick::isStrictHex(stored.toLatin1(), kDigestDigits)) return true;
  const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
  return document.isObject() && kolo::qtquick::isLegacyPasswordRecord(document.object());
}

AuditAdminLockResult closed(const AuditAdminLockState& state, const QString& message) {
  AuditAdminLockResult result{state, message};
  result.state.gateVisible = result.state.visible = result.state.unlocked = false;
  result.clearAuditData = result.selectionChanged = true;
  return result;
}

AuditAdminLockResult opened(const AuditAdminLockState& state) {
  AuditAdminLockResult result{state, QStringLiteral("Session History visible")};
  result.state.gateVisible = false;
  result.state.visible = result.state.unlocked = true;
  result.refreshSessions = true;
  return result;
}

AuditAdminLockResult storedPassword(const AuditAdminLockState& state, const QString& password,
                                    const QString& message) {
  AuditAdminLockResult result{state, message};
  result.state.password = password;
  result.ok = result.persistSettings = true;
  return result;
}

}  // namespace

AuditAdminLockResult show(const AuditAdminLockState& state) {
  if (state.unlocked) return opened(state);
  AuditAdminLockResult result{state, QStringLiteral("Session History requires owner password")};
  result.state.gateVisible = true;
  result.state.visible = false;
  result.clearAuditData = result.selectionChanged = true;
  return result;
}

AuditAdminLockResult hideAndLock(const AuditAdminLockState& state) {
  return closed(state, QStringLiteral("Admin hidden and locked"));
}

AuditAdminLockResult lock(const AuditAdminLockState& state) {
  return closed(state, QStringLiteral("Session History locked"));
}

AuditAdminLockResult unlock(const AuditAdminLockState& state, const QString& entered) {
  if (!matches(state.password, entered)) return refuse(state, QStringLiteral("Owner password is incorrect"));
  AuditAdminLockResult result = opened(state);
  result.ok = true;
  if (!state.password.isEmpty() && isUnsalted(state.password)) {
    result.state.password = kolo::qtquick::hashOwnerPassword(entered);
    result.persistSettings = true;
  }
  return result;
}

AuditAdminLockResult setPassword(const AuditAdminLockState& state, const QString& password,
                                 const QString& confirmation) {
  if (!state.unlocked) return refuse(state, QStringLiteral("Unlock Session History before changing the password"));
  const QString trimmed = password.trimmed();
  if (trimmed.isEmpty()) return refuse(state, QStringLiteral("Owner password cannot be empty"));
  if (confirmation.trimmed() != trimmed) return refuse(state, QStringLiteral("Owner passwords do not match"));
  return storedPassword(state, kolo::qtquick::hashOwnerPassword(trimmed), QStringLiteral("Owner password updated"));
}

AuditAdminLockResult clearPassword(const AuditAdminLockState& state, const QString& entered) {
  if (!state.unlocked) return refuse(state, QStringLiteral("Unlock Session History before clearing the password"));
  if (!matches(state.password, entered)) return refuse(state, QStringLiteral("Owner password is incorrect"));
  return storedPassword(state, QString(), QStringLiteral("Owner password cleared"));
}

bool passwordSet(const AuditAdminLockState& state) { return !state.password.isEmpty(); }

AuditAdminLockResult refuse(const AuditAdminLockState& state, const QString& message) {
  return AuditAdminLockResult{state, message};
}

AuditAdminLockState profileLoaded(const AuditAdminLockState& state) {
  AuditAdminLockState next = state;
  next.unlocked = false;
  return next;
}

}  // namespace kolo::statistics::AuditAdminLock
