#include "remote/remote_request.h"

#include "request_server/request_buffer_check.h"

#include "rejection/request_admission.h"

#include <sodium.h>

#include <algorithm>

namespace kolo::qtquick {
namespace {

struct RouteRow {
  RemoteRoute route;
  const char* logName;
  bool token;
  bool json;
  bool limited;
};

// Indexed by the route's value.
constexpr RouteRow kRoutes[] = {
    {RemoteRoute::Index, "index", false, false, false},
    {RemoteRoute::Health, "health", false, false, false},
    {RemoteRoute::State, "state", false, false, true},
    {RemoteRoute::SingerCheck, "singer-check", false, false, true},
    {RemoteRoute::SingerClaim, "singer-claim", false, false, true},
    {RemoteRoute::SingerLogin, "singer-login", false, false, true},
    {RemoteRoute::SingerCode, "singer-code", false, false, true},
    {RemoteRoute::SingerFavorites, "singer-favorites", false, false, true},
    {RemoteRoute::Operations, "operations", true, false, false},
    {RemoteRoute::Search, "search", false, false, true},
    {RemoteRoute::Queue, "queue", false, false, true},
    {RemoteRoute::Operation, "operation", true, true, false},
    {RemoteRoute::Jobs, "jobs", true, true, false},
    {RemoteRoute::JobStatus, "job-status", true, false, false},
    {RemoteRoute::NotFound, "not-found", false, false, false},
};

const RouteRow& row(RemoteRoute route) { return kRoutes[static_cast<int>(route)]; }

QByteArray parseRefusalMessage(const kolo::core::HttpAdmission& admission) {
  if (admission.outcome == kolo::core::kHttpTargetTooLong) return "Request path too long";
  if (admission.detail == 3) return "Invalid content length";
  if (admission.detail == 5) return "Unsupported or malformed headers";
  return "Malformed request line";
}

RemoteHttpRequest refused(int status, const QByteArray& message) {
  RemoteHttpRequest request;
  request.status = status;
  request.errorBody = QByteArray::fromStdString(kolo::remote::remoteErrorBody(message.toStdString()));
  return request;
}

RemoteAdmission refusedRoute(RemoteAdmission admission, int status, const QString& message) {
  admission.admitted = false;
  admission.response = remoteJsonResponse(status, remoteErrorJson(message));
  return admission;
}

}  // namespace

QString remoteRouteName(RemoteRoute route) {
  const int value = static_cast<int>(route);
  if (value < 0 || value >= static_cast<int>(std::size(kRoutes))) return QStringLiteral("unknown");
  return QString::fromLatin1(kRoutes[value].logName);
}
bool remoteRouteNeedsToken(RemoteRoute route) { return row(route).token; }
bool remoteRouteNeedsJson(RemoteRoute route) { return row(route).json; }
bool remoteRouteRateLimited(RemoteRoute route) { return row(route).limited; }

RemoteHttpRequest parseRemoteRequest(const QByteArray& requestBytes, qint64 maxTargetBytes) {
  const auto size = static_cast<uint64_t>(requestBytes.size());
  const kolo::core::HttpAdmission admission =
      kolo::core::admitHttpRequest(std::string_view(requestBytes.constData(), requestBytes.size()), size, size,
                                   static_cast<uint64_t>(maxTargetBytes));
  if (admission.outcome != kolo::core::kHttpComplete) {
    return refused(std::max(400, static_cast<int>(admission.outcome)), parseRefusalMessage(admission));
  }
  const QByteArray target = requestBytes.mid(static_cast<qsizetype>(admission.targetOffset),
                                             static_cast<qsizetype>(admission.targetLength));
  RemoteHttpRequest request;
  request.url = QUrl(QStringLiteral("http://localhost") + QString::fromUtf8(target), QUrl::TolerantMode);
  if (!request.url.isValid()) return refused(400, "Invalid request path");
  request.ok = true;
  request.status = 200;
  request.method = requestBytes.left(static_cast<qsizetype>(admission.methodLength)).toUpper();
  const QByteArrayView head(requestBytes.constData(), static_cast<qsizetype>(admission.headerLength));
  for (qsizetype start = head.indexOf('\n'); start >= 0 && start < head.size();) {
    const qsizetype end = head.indexOf('\n', start + 1);
    const QByteArrayView line = head.sliced(start + 1, (end < 0 ? head.size() : end) - start - 1).trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon >= 0) request.headers.insert(line.first(colon).toByteArray().toLower(), line.sliced(colon + 1).trimmed().toByteArray());
    if (end < 0) break;
    start = end;
  }
  request.path = request.url.path(QUrl::FullyDecoded);
  if (request.path.isEmpty()) request.path = QStringLiteral("/");
  request.body = requestBytes.mid(static_cast<qsizetype>(admission.headerLength) + 4);
  return request;
}

RemoteRoute remoteRouteFor(const QByteArray& method, const QString& path) {
  const bool get = method == "GET";
  const bool post = method == "POST";
  if (get && path == QLatin1String("/")) return RemoteRoute::Index;
  if (get && path == QLatin1String("/health")) return RemoteRoute::Health;
  if (get && path == QLatin1String("/api/state")) return RemoteRoute::State;
  if (get && path == QLatin1String("/api/singer/check")) return RemoteRoute::SingerCheck;
  if (post && path == QLatin1String("/api/singer")) return RemoteRoute::SingerClaim;
  if (post && path == QLatin1String("/api/singer/login")) return RemoteRoute::SingerLogin;
  if (post && path == QLatin1String("/api/singer/code")) return RemoteRoute::SingerCode;
  if (post && path == QLatin1String("/api/singer/favorites")) return RemoteRoute::SingerFavorites;
  if (get && path == QLatin1String("/api/operations")) return RemoteRoute::Operations;
  if (get && path == QLatin1String("/api/search")) return RemoteRoute::Search;
  if (post && (path == QLatin1String("/queue") || path == QLatin1String("/remote/queue") ||
               path == QLatin1String("/api/queue"))) {
    return RemoteRoute::Queue;
  }
  if (post && path == QLatin1String("/api/operation")) return RemoteRoute::Operation;
  if (post && path == QLatin1String("/api/jobs")) return RemoteRoute::Jobs;
  if ((get || method == "DELETE") && path.startsWith(QLatin1String("/api/jobs/"))) return RemoteRoute::JobStatus;
  return RemoteRoute::NotFound;
}

QByteArray remoteHeaderValue(const RemoteHttpRequest& request, const QByteArray& name) {
  return request.headers.value(name.toLower());
}

bool hasRemoteOperatorToken(const RemoteHttpRequest& request, const QByteArray& token) {
  if (token.isEmpty()) return false;
  const QByteArray authorization = remoteHeaderValue(request, "authorization");
  if (!authorization.startsWith("Bearer ")) return false;
  const QByteArray given = authorization.mid(7).trimmed();
  return given.size() == token.size() && sodium_memcmp(given.constData(), token.constData(), token.size()) == 0;
}

bool hasJsonContentType(const RemoteHttpRequest& request) {
  const QByteArray type = remoteHeaderValue(request, "content-type").toLower();
  return type == "application/json" || type.startsWith("application/json;");
}

RemoteAdmission admitRemoteRoute(const QByteArray& requestBytes, const QByteArray& token, qint64 maxTargetBytes,
                                 bool peerIsLoopback) {
  RemoteAdmission admission;
  admission.request = parseRemoteRequest(requestBytes, maxTargetBytes);
  if (!admission.request.ok) {
    admission.response = {admission.request.status, kRemoteWireContentType, admission.request.errorBody};
    return admission;
  }
  admission.route = remoteRouteFor(admission.request.method, admission.request.path);
  admission.admitted = true;
  if (remoteRouteNeedsToken(admission.route)) {
    if (!peerIsLoopback) {
      return refusedRoute(std::move(admission), 403, QStringLiteral("Remote operator routes are local only"));
    }
    if (!hasRemoteOperatorToken(admission.request, token)) {
      return refusedRoute(std::move(admission), 401, QStringLiteral("Remote operator token required"));
    }
  }
  if (remoteRouteNeedsJson(admission.route) && !hasJsonContentType(admission.request)) {
    return refusedRoute(std::move(admission), 415,
                        QStringLiteral("Remote operator requests require application/json"));
  }
  return admission;
}

}  // namespace kolo::qtquick
