// Parse, route and reply of GET /health in process, as the server does for
// each connection (admission, route, reply object, response bytes).
#include "remote/http_response.h"
#include "remote/remote_request.h"
#include "remote/remote_routes.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HealthParseRouteReply(benchmark::State& state) {
  const QByteArray request = "GET /health HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nUser-Agent: bench\r\nAccept: */*\r\n\r\n";
  for (auto _ : state) {
    const kolo::qtquick::RemoteAdmission admission = kolo::qtquick::admitRemoteRoute(request, {}, 2048, true);
    const kolo::qtquick::RemoteResponse reply =
        kolo::qtquick::remoteJsonResponse(200, kolo::qtquick::remoteHealthJson(8080));
    benchmark::DoNotOptimize(kolo::qtquick::httpResponseBytes(reply.status, reply.contentType, reply.body));
    benchmark::DoNotOptimize(admission.route);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HealthParseRouteReply);

}  // namespace
