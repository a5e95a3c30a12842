// A 512 MiB session up and back down through the loopback stub, each run a
// child of the test driver. Counters: throughput and the children's peak RSS
// against a run that only lists venues.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "../tests/vault_run.h"

namespace kolo::vault::testing {
namespace {

constexpr qint64 kSessionBytes = 536870912 - 64;

long childPeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

void writeNoise(const QString& path, qint64 size) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  QByteArray block(1048576, '\0');
  for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 2654435761u >> 24);
  for (qint64 written = 0; written < size; written += block.size()) file.write(block.left(std::min<qint64>(block.size(), size - written)));
}

void BM_UploadAndDownload512MiB(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "kolo_app_vault_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  VaultStub stub;
  QTemporaryDir work;
  const QString token = work.filePath("account.token");
  QFile tokenFile(token);
  tokenFile.open(QIODevice::WriteOnly);
  tokenFile.write(VaultStub::kToken);
  tokenFile.close();
  const auto request = [&](QJsonObject body, bool sonmill) {
    body.insert("tokenFile", token);
    return runDriver(stub, {"--session-vault", writeRequest(work.filePath("request.json"), body)}, sonmill);
  };
  QFile::remove(driverDeviceFile());
  if (request({{"action", "venues"}}, false).exitCode != 0 ||
      request({{"action", "register"}, {"recipientFile", work.filePath("recipient.json")}}, true).exitCode != 0) {
    state.SkipWithError("stub unreachable");
    return;
  }
  const long baseline = childPeakKiB();
  writeNoise(work.filePath("history.csv"), kSessionBytes);
  int round = 0;
  double upSeconds = 0, downSeconds = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const VaultRun up = request({{"action", "upload"}, {"recipientFile", work.filePath("recipient.json")},
                                 {"source", work.filePath("history.csv")}, {"kind", "history"},
                                 {"venueId", QString(32, 'a')}, {"sessionDate", "2026-12-17"}},
                                false);
    upSeconds += clock.nsecsElapsed() / 1e9;
    state.counters["upload_peak_rss_above_baseline_MiB"] = (childPeakKiB() - baseline) / 1024.0;
    const QString id = QStringLiteral("s%1").arg(++round);
    clock.restart();
    const VaultRun down = request({{"action", "download"}, {"sessionId", id},
                                   {"destination", work.filePath("Kolo Session " + id + ".kolo")}},
                                  true);
    downSeconds += clock.nsecsElapsed() / 1e9;
    if (up.exitCode != 0 || down.exitCode != 0) state.SkipWithError((up.err + down.err).constData());
    QDir(work.filePath("Kolo Session " + id + ".kolo")).removeRecursively();
    stub.payloads.remove(id);
  }
  const double mib = kSessionBytes / 1048576.0 * state.iterations();
  state.counters["up_MiB_per_s"] = mib / upSeconds;
  state.counters["down_MiB_per_s"] = mib / downSeconds;
  state.counters["peak_rss_above_baseline_MiB"] = (childPeakKiB() - baseline) / 1024.0;
}
BENCHMARK(BM_UploadAndDownload512MiB)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace kolo::vault::testing
