// A 512 MiB session up and back down through the loopback stub, each run a
// child of the test driver. Counters: throughput and each run's peak RSS
// against a run that only lists venues. The peaks come from /usr/bin/time:
// a child forked from this process (which holds the stub's 512 MiB) would
// count those pages in its own rusage.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "../tests/vault_run.h"

namespace kolo::vault::testing {
namespace {

constexpr qint64 kSessionBytes = 536870912 - 64;

struct MeasuredRun {
  VaultRun run;
  double seconds = 0;
  double peakMiB = 0;
};

MeasuredRun measure(const VaultStub& stub, const QString& requestPath, bool sonmill, const QString& peakFile) {
  QProcess process;
  process.setProcessEnvironment(vaultEnvironment(stub, sonmill));
  QElapsedTimer clock;
  clock.start();
  process.start("/usr/bin/time", {"-f", "%M", "-o", peakFile, QStringLiteral(KOLO_VAULT_DRIVER), "--session-vault", requestPath});
  MeasuredRun measured{finishDriver(process), clock.nsecsElapsed() / 1e9, 0};
  QFile peak(peakFile);
  peak.open(QIODevice::ReadOnly);
  measured.peakMiB = peak.readAll().trimmed().toDouble() / 1024.0;
  return measured;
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
    return measure(stub, writeRequest(work.filePath("request.json"), body), sonmill, work.filePath("peak.txt"));
  };
  QFile::remove(driverDeviceFile());
  const MeasuredRun baseline = request({{"action", "venues"}}, false);
  if (baseline.run.exitCode != 0 ||
      request({{"action", "register"}, {"recipientFile", work.filePath("recipient.json")}}, true).run.exitCode != 0) {
    state.SkipWithError("stub unreachable");
    return;
  }
  writeNoise(work.filePath("history.csv"), kSessionBytes);
  int round = 0;
  double upSeconds = 0, downSeconds = 0, upPeak = 0, downPeak = 0;
  for (auto _ : state) {
    const MeasuredRun up = request({{"action", "upload"}, {"recipientFile", work.filePath("recipient.json")},
                                    {"source", work.filePath("history.csv")}, {"kind", "history"},
                                    {"venueId", QString(32, 'a')}, {"sessionDate", "2026-12-17"}},
                                   false);
    const QString id = QStringLiteral("s%1").arg(++round);
    const QString destination = work.filePath("Kolo Session " + id + ".kolo");
    const MeasuredRun down = request({{"action", "download"}, {"sessionId", id}, {"destination", destination}}, true);
    if (up.run.exitCode != 0 || down.run.exitCode != 0) state.SkipWithError((up.run.err + down.run.err).constData());
    upSeconds += up.seconds;
    downSeconds += down.seconds;
    upPeak = std::max(upPeak, up.peakMiB - baseline.peakMiB);
    downPeak = std::max(downPeak, down.peakMiB - baseline.peakMiB);
    QDir(destination).removeRecursively();
    stub.payloads.remove(id);
    stub.log.clear();
  }
  const double mib = kSessionBytes / 1048576.0 * static_cast<double>(state.iterations());
  state.counters["up_MiB_per_s"] = mib / upSeconds;
  state.counters["down_MiB_per_s"] = mib / downSeconds;
  state.counters["up_peak_rss_above_baseline_MiB"] = upPeak;
  state.counters["down_peak_rss_above_baseline_MiB"] = downPeak;
}
BENCHMARK(BM_UploadAndDownload512MiB)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace kolo::vault::testing
