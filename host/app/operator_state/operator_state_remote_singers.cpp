// Singer accounts of the request page on the operator state: the scope of
// the current profile and venue, the lookups the routes and rows share, and
// the account route handlers.
#include "operator_state/operator_state.h"

#include "queue/singer_names.h"
#include "remote/remote_favorites.h"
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

QJsonObject KoloQtQuickOperatorState::remoteSingerFavoritesJson(const QJsonObject& body, int& status) const {
  const RemoteSingerCredentials credentials = remoteSingerCredentials(singerStore().readDocument(), body);
  // The login is tested before the history is walked; the replies are the same.
  if (credentials.name.isEmpty() || credentials.code.isEmpty() || !credentials.codeMatches) {
    status = 403;
    return remoteErrorJson(QStringLiteral("Log in before loading favorites"));
  }
  kolo_core* core = core_.get();
  QList<RemoteSingerFavoriteCandidate> history;
  QList<kolo::statistics::StatisticsHistoryRow> performances;
  for (int32_t i = 0, n = core ? kolo_core_history_count(core) : 0; i < n; ++i) {
    const QString singer = coreText(kolo_core_history_entry_singer_name(core, i));
    const QString title = coreText(kolo_core_history_entry_title(core, i));
    const QString artist = coreText(kolo_core_history_entry_artist(core, i));
    const double playedAt = kolo_core_history_entry_played_at(core, i);
    const auto candidate =
        favoriteCandidateFromHistory(credentials.name, singer, kolo_core_history_entry_song_id(core, i),
                                     coreText(kolo_core_history_entry_path(core, i)), title, artist, playedAt);
    if (!candidate) continue;
    history.append(*candidate);
    performances.append({singer, artist, title, playedAt});
  }
  const KoloRemoteSingerScope scope = remoteSingerScope();
  RemoteFavoriteList list([core](const RemoteSingerFavoriteCandidate& candidate) {
    return resolveRemoteFavoriteCandidate(core, candidate);
  });
  for (const auto& candidate : accountFavoriteCandidates(singerStore().singerObject(scope, credentials.name))) {
    list.append(candidate);
  }
  for (const auto& candidate : historyFavoriteGroups(history)) list.append(candidate);
  status = 200;
  return {{QStringLiteral("status"), QStringLiteral("ok")},
          {QStringLiteral("singer"), credentials.name},
          {QStringLiteral("libraryRevision"), static_cast<double>(libraryRevision_)},
          {QStringLiteral("favorites"), list.favorites()},
          {QStringLiteral("message"), list.favorites().isEmpty() ? QStringLiteral("No favorites for this venue yet")
                                                                  : QStringLiteral("Favorites loaded")},
          {QStringLiteral("scope"), remoteSingerScopeObject(scope)},
          {QStringLiteral("performanceCalendar"), remotePerformanceCalendar(performances, credentials.name)}};
}

}  // namespace kolo::qtquick
