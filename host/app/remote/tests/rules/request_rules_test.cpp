#include "remote/http_response.h"
#include "remote/network_request_log.h"
#include "remote/remote_request.h"
#include "remote/remote_routes.h"

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(HttpResponse, SevenLinesInOrderAndReasonPhrases) {
  EXPECT_EQ(httpResponseBytes(422, "application/json", "{}"),
            QByteArray("HTTP/1.1 422 Unprocessable Content\r\nContent-Type: application/json\r\n"
                       "Content-Length: 2\r\nConnection: close\r\nCache-Control: no-store\r\n"
                       "X-Content-Type-Options: nosniff\r\n\r\n{}"));
  const std::pair<int, const char*> phrases[] = {{200, "OK"}, {204, "OK"}, {405, "OK"}, {414, "URI Too Long"},
                                                 {415, "Unsupported Media Type"}, {429, "Too Many Requests"},
                                                 {503, "Service Unavailable"}};
  for (const auto& [status, phrase] : phrases) EXPECT_EQ(remoteReasonPhrase(status), phrase) << status;
}

QByteArray get(const QByteArray& target, const QByteArray& headers = {}) {
  return "GET " + target + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n";
}

TEST(RemoteRequest, RoutesByUpperCasedMethodAndDecodedPath) {
  struct Case {
    QByteArray request;
    RemoteRoute route;
  };
  const Case cases[] = {
      {get("/"), RemoteRoute::Index},
      {get("/health"), RemoteRoute::Health},
      {"get /api/state HTTP/1.1\r\n\r\n", RemoteRoute::State},
      {get("/api/state?x=1"), RemoteRoute::State},
      {get("/api/%73tate"), RemoteRoute::State},
      {get("/api/state/"), RemoteRoute::NotFound},
      {get("/API/state"), RemoteRoute::NotFound},
      {get("/api/jobs"), RemoteRoute::NotFound},
      {get("/api/jobs/"), RemoteRoute::JobStatus},
      {"DELETE /api/jobs/17 HTTP/1.1\r\n\r\n", RemoteRoute::JobStatus},
      {"POST /remote/queue HTTP/1.1\r\n\r\n", RemoteRoute::Queue},
      {"POST /api/queue HTTP/1.1\r\n\r\n", RemoteRoute::Queue},
      {get("/queue"), RemoteRoute::NotFound},
      {get("/api/%00state"), RemoteRoute::NotFound},
      {get("/api/singer/check?name=Ann"), RemoteRoute::SingerCheck},
  };
  for (const Case& c : cases) {
    const RemoteHttpRequest request = parseRemoteRequest(c.request, 2048);
    ASSERT_TRUE(request.ok) << c.request.constData();
    EXPECT_EQ(remoteRouteFor(request.method, request.path), c.route) << c.request.constData();
  }
  EXPECT_EQ(remoteRouteName(RemoteRoute::JobStatus), "job-status");
  EXPECT_EQ(remoteRouteName(RemoteRoute::NotFound), "not-found");
}

TEST(RemoteRequest, TargetLimitAndHeaders) {
  const QByteArray target2048 = "/" + QByteArray(2047, 'a');
  EXPECT_TRUE(parseRemoteRequest(get(target2048), 2048).ok);
  const RemoteHttpRequest tooLong = parseRemoteRequest(get(target2048 + "a"), 2048);
  EXPECT_EQ(tooLong.status, 414);
  EXPECT_EQ(tooLong.errorBody, R"({"status":"error","message":"Request path too long"})");

  const RemoteHttpRequest request =
      parseRemoteRequest("POST /api/singer HTTP/1.1\r\nX-Tag: one\r\nx-tag:  two \r\nContent-Length: 2\r\n\r\n{}", 2048);
  ASSERT_TRUE(request.ok);
  EXPECT_EQ(remoteHeaderValue(request, "X-TAG"), "two") << "the last repeat wins";
  EXPECT_EQ(request.body, "{}");
}

TEST(RemoteRequest, OperatorRoutesCheckPeerThenTokenThenContentType) {
  const QByteArray token = "c0ffee";
  const QByteArray json = "Content-Type: Application/JSON; charset=utf-8\r\n";
  const auto post = [](const QByteArray& headers) {
    return "POST /api/operation HTTP/1.1\r\n" + headers + "Content-Length: 2\r\n\r\n{}";
  };
  struct Case {
    const char* name;
    QByteArray request;
    QByteArray token;
    bool loopback;
    int status;  // 0 admitted
    const char* message;
  };
  const Case cases[] = {
      {"admitted", post("Authorization: Bearer   c0ffee  \r\n" + json), token, true, 0, nullptr},
      {"lan peer with the right token", post("Authorization: Bearer c0ffee\r\n" + json), token, false, 403,
       "Remote operator routes are local only"},
      {"lower-case bearer", post("Authorization: bearer c0ffee\r\n" + json), token, true, 401,
       "Remote operator token required"},
      {"wrong token", post("Authorization: Bearer c0ffef\r\n" + json), token, true, 401,
       "Remote operator token required"},
      {"before local control starts", post("Authorization: Bearer \r\n" + json), {}, true, 401,
       "Remote operator token required"},
      {"token before content type", post("Authorization: Bearer nope\r\nContent-Type: text/plain\r\n"), token, true,
       401, "Remote operator token required"},
      {"application/jsonx", post("Authorization: Bearer c0ffee\r\nContent-Type: application/jsonx\r\n"), token, true,
       415, "Remote operator requests require application/json"},
      {"no content type", post("Authorization: Bearer c0ffee\r\n"), token, true, 415,
       "Remote operator requests require application/json"},
      {"singer route from the lan", get("/api/state"), token, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    const RemoteAdmission admission = admitRemoteRoute(c.request, c.token, 2048, c.loopback);
    EXPECT_EQ(admission.admitted, c.status == 0) << c.name;
    if (c.status == 0) continue;
    EXPECT_EQ(admission.response.status, c.status) << c.name;
    EXPECT_EQ(admission.response.contentType, "application/json; charset=utf-8") << c.name;
    EXPECT_EQ(admission.response.body, remoteJsonResponse(c.status, remoteErrorJson(c.message)).body) << c.name;
  }
  const RemoteAdmission longTarget = admitRemoteRoute(get("/" + QByteArray(2048, 'a')), token, 2048, true);
  EXPECT_EQ(longTarget.response.status, 414);
  EXPECT_EQ(longTarget.response.contentType, "application/json");
}

TEST(RemoteReplies, SortedCompactJson) {
  EXPECT_EQ(remoteJsonResponse(404, remoteErrorJson("Route not found")).body,
            R"({"message":"Route not found","status":"error"})");
  EXPECT_EQ(remoteJsonResponse(200, remoteHealthJson(8080)).body,
            R"({"port":8080,"service":"kolo-remote-queue","status":"ok"})");
  EXPECT_EQ(remoteRateLimitedResponse(0).body,
            R"({"message":"Too many remote requests","retryAfterSeconds":1,"status":"error"})");
  kolo::json::Value job = kolo::json::Value::object();
  job["z"] = 1;
  job["jobId"] = int64_t{4611686018427387905};
  EXPECT_EQ(remoteJsonResponse(202, job).body, R"({"jobId":4611686018427387905,"z":1})");
}

TEST(RemoteRoutes, SearchParametersAndBusyRoutes) {
  struct Case {
    const char* query;
    const char* q;
    int limit;
  };
  const Case cases[] = {{"q=a+b&limit=0", "a+b", 1},      {"q=%41bc&limit=1000", "Abc", 250},
                        {"q=x&limit=ten", "x", 25},       {"q=x", "x", 25},
                        {"limit=7", "", 7}};
  for (const Case& c : cases) {
    const RemoteSearchParameters p =
        remoteSearchParameters(QUrl(QStringLiteral("http://localhost/api/search?") + c.query), 25, 1, 250);
    EXPECT_EQ(p.query, c.q) << c.query;
    EXPECT_EQ(p.limit, c.limit) << c.query;
  }
  EXPECT_EQ(cleanRemoteSearchQuery(QStringLiteral("  a\x01") + QString(200, 'b')).size(), 120);
  EXPECT_TRUE(remoteMediaIndexingBusy(RemoteRoute::Search, true, "Loading").has_value());
  EXPECT_EQ(remoteMediaIndexingBusy(RemoteRoute::Queue, true, "Loading")->body,
            R"({"message":"Loading","status":"busy"})");
  EXPECT_FALSE(remoteMediaIndexingBusy(RemoteRoute::State, true, "Loading").has_value());
  EXPECT_FALSE(remoteMediaIndexingBusy(RemoteRoute::Search, false, "Loading").has_value());
  const RemoteSingerRouteRequest claim = remoteSingerRouteRequest(RemoteRoute::SingerClaim, QUrl(), "[1]");
  EXPECT_FALSE(claim.ok);
  EXPECT_EQ(claim.refusal.body, R"({"message":"Payload must be a JSON object","status":"error"})");
  EXPECT_EQ(remotePayloadMessage(RemoteRoute::Jobs), "Job payload must be a JSON object");
}

TEST(RemoteRequestIdentity, FirstStringMemberWinsAndTheCheckReadsTheQuery) {
  const auto identity = [](const QByteArray& request) {
    const RemoteHttpRequest parsed = parseRemoteRequest(request, 2048);
    return remoteRequestIdentity(parsed, remoteRouteFor(parsed.method, parsed.path));
  };
  const auto post = [](const QByteArray& body) {
    return "POST /api/singer/login HTTP/1.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
  };
  struct Case {
    QByteArray request;
    QVariantMap expected;
  } cases[] = {
      {"GET /api/singer/check?name=%20Ann%20%20Lee HTTP/1.1\r\n\r\n", {{"identityName", "Ann Lee"}}},
      {post(R"({"name":"","singer":"Bo"})"), {}},  // an empty "name" still wins
      {post(R"({"name":5,"singer":" Bo ","email":"bo@x"})"), {{"identityName", "Bo"}, {"identityEmail", "bo@x"}}},
      {post(R"({"requestedBy":"Cy","email":7})"), {{"identityName", "Cy"}}},
      {post("[\"Ann\"]"), {}},
      {post(R"({"singer":")" + QByteArray(300, 'z') + R"("})"), {{"identityName", QString(160, u'z')}}},
  };
  for (const Case& c : cases) EXPECT_EQ(identity(c.request), c.expected) << c.request.toStdString();
  EXPECT_EQ(remoteRouteName(static_cast<RemoteRoute>(15)), "unknown");
}

}  // namespace
}  // namespace kolo::qtquick
