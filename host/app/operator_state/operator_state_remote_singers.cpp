// Singer accounts of the request page on the operator state: the scope of
// the current profile and venue, the lookups the routes and rows share, and
// the account route handlers.
#include "operator_state/operator_state.h"

#include "queue/singer_names.h"
#include "remote/remote_singer_accounts.h"
#include "singer_store/remote_singer_text.h"

#include "api/kolo_core.h"

namespace kolo::qtquick {
namespace {

QString orDefault(const QString& value) { return value.isEmpty() ? QStringLiteral("default") : value; }

KoloRemoteSingerStore singerStore() { return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()); }

}  // namespace

QString KoloQtQuickOperatorState::remoteProfileKey() const { return orDefault(selectedDJProfileId()); }

QString KoloQtQuickOperatorState::remoteVenueKey() const {
  return orDefault(settings_.profileSelection.selectedDJVenueId);
}

KoloRemoteSingerScope KoloQtQuickOperatorState::remoteSingerScope() const {
  const QString venueName = activeDJVenueName();
  return {remoteProfileKey(), profileName(), remoteVenueKey(),
          venueName.isEmpty() ? QStringLiteral("Default Venue") : venueName};
}

bool KoloQtQuickOperatorState::remoteSingerNameTaken(const QJsonObject& document, const QString& name) const {
  const QString key = kolo::queue::statisticsSingerKey(name);
  if (kolo_core* core = core_.get()) {
    // A rotation singer's name is taken in every venue.
    for (int32_t i = 0, n = kolo_core_singer_count(core); i < n; ++i) {
      if (kolo::queue::statisticsSingerKey(coreText(kolo_core_singer_name(core, i))) == key) return true;
    }
  }
  if (key.isEmpty()) return false;
  return scopeSingers(document, remoteProfileKey(), remoteVenueKey()).contains(key);
}

QJsonObject KoloQtQuickOperatorState::remoteSingerAccount(const QJsonObject& document, const QString& name) const {
  const QString key = kolo::queue::statisticsSingerKey(name);
  if (key.isEmpty()) return {};
  return scopeSingers(document, remoteProfileKey(), remoteVenueKey()).value(key).toObject();
}

bool KoloQtQuickOperatorState::remoteSingerCodeConfigured(const QJsonObject& document, const QString& name) const {
  return KoloRemoteSingerStore::singerHasCode(remoteSingerAccount(document, name));
}

bool KoloQtQuickOperatorState::checkRemoteSingerCode(const QJsonObject& document, const QString& name,
                                                     const QString& code) const {
  if (!isSingerCode(code)) return false;
  const QJsonObject account = remoteSingerAccount(document, name);
  return !account.isEmpty() && KoloRemoteSingerStore::verifySingerCode(account, code);
}

bool KoloQtQuickOperatorState::checkStoredRemoteSingerCode(const QString& name, const QString& code) const {
  return checkRemoteSingerCode(singerStore().readDocument(), name, code);
}

bool KoloQtQuickOperatorState::remoteSingerVenueRegular(const QJsonObject& document, const QString& name) const {
  const QJsonValue regular = remoteSingerAccount(document, name).value(QStringLiteral("venueRegular"));
  return regular.isBool() && regular.toBool();
}

bool KoloQtQuickOperatorState::storedRemoteSingerVenueRegular(const QString& name) const {
  return remoteSingerVenueRegular(singerStore().readDocument(), name);
}

RemoteSingerCredentials KoloQtQuickOperatorState::remoteSingerCredentials(const QJsonObject& document,
                                                                          const QJsonObject& body) const {
  return RemoteSingerCredentials::fromBody(
      body, [&](const QString& name) { return remoteSingerNameTaken(document, name); },
      [&](const QString& name) { return remoteSingerCodeConfigured(document, name); },
      [&](const QString& name, const QString& code) { return checkRemoteSingerCode(document, name, code); });
}

QJsonObject KoloQtQuickOperatorState::remoteSingerCheckJson(const QString& name, int& status) const {
  const QJsonObject document = singerStore().readDocument();
  const RemoteSingerCredentials credentials = RemoteSingerCredentials::fromName(
      name, [&](const QString& n) { return remoteSingerNameTaken(document, n); },
      [&](const QString& n) { return remoteSingerCodeConfigured(document, n); });
  return remoteSingerCheckReply(credentials, remoteSingerScopeObject(remoteSingerScope()), status);
}

QJsonObject KoloQtQuickOperatorState::remoteSingerClaimJson(const QJsonObject& body, int& status) {
  const KoloRemoteSingerStore store = singerStore();
  const RemoteSingerCredentials credentials = remoteSingerCredentials(store.readDocument(), body);
  const QString confirmation =
      remoteSingerCodeMember(body, QStringLiteral("confirmCode"), QStringLiteral("confirm"));
  if (auto refusal = remoteSingerClaimRefusal(credentials, confirmation, status)) return *refusal;
  const KoloRemoteSingerScope scope = remoteSingerScope();
  const bool saved = store.save(scope, credentials.name, credentials.code, QStringLiteral("remote"), 0);
  return remoteSingerClaimReply(saved, credentials.name, remoteSingerScopeObject(scope), status);
}

QJsonObject KoloQtQuickOperatorState::remoteSingerLoginJson(const QJsonObject& body, int& status) const {
  const RemoteSingerCredentials credentials = remoteSingerCredentials(singerStore().readDocument(), body);
  return remoteSingerLoginReply(credentials, remoteSingerScopeObject(remoteSingerScope()), status);
}

QJsonObject KoloQtQuickOperatorState::remoteSingerChangeCodeJson(const QJsonObject& body, int& status) {
  const KoloRemoteSingerStore store = singerStore();
  const RemoteSingerCredentials credentials = remoteSingerCredentials(store.readDocument(), body);
  const QString newCode = remoteSingerCodeMember(body, QStringLiteral("newPin"));
  const QString confirmation = remoteSingerCodeMember(body, QStringLiteral("confirmPin"));
  if (auto refusal = remoteSingerCodeChangeRefusal(credentials, newCode, confirmation, status)) return *refusal;
  const KoloRemoteSingerScope scope = remoteSingerScope();
  const bool updated = store.updateSingerCode(scope, kolo::queue::statisticsSingerKey(credentials.name), newCode);
  const QJsonObject reply =
      remoteSingerCodeChangeReply(updated, credentials.name, remoteSingerScopeObject(scope), status);
  if (status == 200) {
    status_.status = QStringLiteral("Singer PIN changed: %1").arg(credentials.name);
    emit changed();
  }
  return reply;
}

QJsonObject KoloQtQuickOperatorState::remoteSingerFavoritesJson(const QJsonObject&, int& status) const {
  // Stand-in until saved and sung favourites are listed.
  status = 503;
  return remoteErrorJson(QStringLiteral("Singer favorites are not available on this host yet"));
}

}  // namespace kolo::qtquick
