// The login rows of the remote singer windows are read from the account file
// on every read, and the windows read them after every change. Target: one
// read with 2000 logins of the current venue and 60 singers in the rotation
// < 5 ms; also measured: the rows built anew, as after a sign-up or a change
// of the rotation.
#include "operator_state/operator_state.h"
#include "profile_security/profile_password.h"
#include "singer_store/remote_singer_rows.h"
#include "singer_store/remote_singer_store.h"
#include "testing/bench_application.h"

#include "api/kolo_core.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace kolo::qtquick {
namespace {

constexpr int kLogins = 2000;

bool writeLogins() {
  // One hash for every login with a PIN: hashing is not what is measured.
  // The store refuses files over 1 MiB, which 2000 logins with a PIN and
  // timestamps each would pass: one in eight has them here.
  const QJsonObject code = makeProfilePasswordHash(QStringLiteral("246810"));
  QJsonObject singers;
  for (int i = 0; i < kLogins; ++i) {
    const QString name = QStringLiteral("Singer %1").arg(i);
    QJsonObject account{{"name", name},
                        {"code", QJsonObject()},
                        {"source", i % 3 == 0 ? "dj" : "remote"},
                        {"venueRegular", i % 4 == 0},
                        {"tags", QJsonArray{"rock", "duets"}}};
    if (i % 8 == 0) {
      account.insert("code", code);
      account.insert("createdAt", "2026-10-13T20:15:07.042Z");
      account.insert("updatedAt", "2026-10-13T20:15:07.042Z");
    }
    singers.insert(name.toLower(), account);
  }
  const QJsonObject document{
      {"schema", "kolo-remote-singers-v1"},
      {"profiles", QJsonObject{{"default", QJsonObject{{"venues", QJsonObject{{"default", QJsonObject{
                                                                                  {"singers", singers}}}}}}}}}};
  return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).writeDocument(document);
}

void BM_RemoteSingerRows2000Logins(benchmark::State& state) {
  ensureBenchApplication();
  if (!writeLogins()) {
    state.SkipWithError("the account file could not be written");
    return;
  }
  KoloQtQuickOperatorState operatorState;
  kolo_core* core = operatorState.coreHandle();
  for (int i = 0; i < 60; ++i) kolo_core_add_singer(core, QStringLiteral("Singer %1").arg(i * 7).toUtf8().constData());
  if (operatorState.remoteSingerRows().size() != kLogins) {
    state.SkipWithError("the logins were not read back");
    return;
  }
  state.counters["file_bytes"] = double(QFileInfo(KoloRemoteSingerStore::filePath()).size());
  for (auto _ : state) benchmark::DoNotOptimize(operatorState.remoteSingerRows());
}
BENCHMARK(BM_RemoteSingerRows2000Logins)->Unit(benchmark::kMillisecond);

void BM_RemoteSingerRowsBuilt2000Logins(benchmark::State& state) {
  ensureBenchApplication();
  if (!writeLogins()) {
    state.SkipWithError("the account file could not be written");
    return;
  }
  const QJsonObject singers =
      scopeSingers(KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).readDocument(), "default", "default");
  // Two rotations in turn, so no read finds the rows of the one before.
  const QSet<QString> rotations[] = {{QStringLiteral("singer 7")}, {QStringLiteral("singer 14")}};
  int turn = 0;
  for (auto _ : state) benchmark::DoNotOptimize(remoteSingerManagementRows(singers, rotations[turn++ % 2]));
}
BENCHMARK(BM_RemoteSingerRowsBuilt2000Logins)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
