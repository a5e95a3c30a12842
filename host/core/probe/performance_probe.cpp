#include "probe/performance_probe.h"

#include "native_calls/numeric.h"
#include "probe/probe_files.h"
#include "probe/probe_report.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kMinWriteBytes = 1048576;        // 1 MiB
constexpr uint64_t kMaxWriteBytes = 10737418240;    // 10 GiB
constexpr uint64_t kMinBlockBytes = 65536;          // 64 KiB
constexpr uint64_t kMaxBlockBytes = 16777216;       // 16 MiB
constexpr uint64_t kFreeSpaceReserve = 1073741824;  // 1 GiB
constexpr uint64_t kPatternSeed = 0x4B6F6C6F50726F62;  // "KoloProb"

double millisecondsSince(Clock::time_point start) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
  return static_cast<double>(ns.count()) / 1000000.0;
}

// Records one timed step.
template <typename Step>
uint64_t timed(ProbeRunRecord& run, std::string name, std::string detail, Step step) {
  const Clock::time_point start = Clock::now();
  const uint64_t bytes = step();
  const double ms = millisecondsSince(start);
  run.metrics.push_back({std::move(name), ms, bytes, ratePerSecond(bytes, ms), std::move(detail)});
  return bytes;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  const size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return std::string(buffer, length);
}

std::vector<uint8_t> patternBlock(uint64_t blockBytes) {
  std::vector<uint8_t> block(blockBytes, 0);
  std::mt19937_64 generator(kPatternSeed);
  for (size_t offset = 0; offset + 8 <= block.size(); offset += 8) {
    const uint64_t word = generator();
    std::memcpy(block.data() + offset, &word, sizeof word);
  }
  return block;
}

uint64_t writeProbeFile(ProbeTempFile& file, uint64_t writeBytes, uint64_t blockBytes) {
  const std::vector<uint8_t> block = patternBlock(blockBytes);
  if (!file.open()) return 0;
  uint64_t written = 0;
  while (written < writeBytes) {
    const uint64_t chunk = std::min<uint64_t>(blockBytes, writeBytes - written);
    if (!file.writeAll(std::span(block.data(), chunk))) break;
    written += chunk;
  }
  return written;
}

uint64_t readProbeFile(ProbeTempFile& file, uint64_t blockBytes) {
  std::vector<uint8_t> block(blockBytes);
  if (!file.rewind()) return 0;
  uint64_t total = 0;
  for (;;) {
    const int64_t got = file.read(block);
    if (got <= 0) break;
    total += static_cast<uint64_t>(got);
  }
  return total;
}

void measure(ProbeRunRecord& run, ProbeTempFile& file) {
  if (run.skipWriteTest) return;
  if (run.availableBeforeBytes < run.writeBytes + kFreeSpaceReserve) {
    run.ok = false;
    run.message = "Performance probe skipped write test; target volume does not have enough free space";
    return;
  }
  const uint64_t written = timed(run, "PerformanceProbe.DiskWrite", "sequential temporary-file write",
                                 [&] { return writeProbeFile(file, run.writeBytes, run.blockBytes); });
  if (written != run.writeBytes) {
    run.ok = false;
    run.message = "Performance probe write test did not complete";
  }
  const uint64_t read = timed(run, "PerformanceProbe.DiskRead", "sequential temporary-file read",
                              [&] { return readProbeFile(file, run.blockBytes); });
  if (read != written) {
    run.ok = false;
    run.message = "Performance probe read test did not complete";
  }
}

}  // namespace

PerformanceProbeResult runPerformanceProbe(const PerformanceProbeRequest& request) {
  const Clock::time_point start = Clock::now();
  ProbeRunRecord run;
  run.residentStartBytes = residentSetBytes();

  const fs::path defaultFolder = defaultDiagnosticsDirectory();
  run.diagnosticsDirectory = prepareProbeFolder(
      request.diagnosticsDirectory.empty() ? defaultFolder : request.diagnosticsDirectory,
      defaultFolder);
  run.targetDirectory = prepareProbeFolder(
      request.targetDirectory.empty() ? run.diagnosticsDirectory : request.targetDirectory,
      run.diagnosticsDirectory);
  run.writeBytes = std::clamp(request.writeBytes, kMinWriteBytes, kMaxWriteBytes);
  run.blockBytes = std::clamp(request.blockBytes, kMinBlockBytes, kMaxBlockBytes);
  run.skipWriteTest = request.skipWriteTest;

  const fs::path reportPath = run.diagnosticsDirectory / "dated-timings.json";
  const fs::path archivePath = run.diagnosticsDirectory / ("dated-timings-" + utcStamp() + ".json");
  ProbeTempFile file(run.targetDirectory);
  run.message = "Performance probe completed";

  timed(run, "PerformanceProbe.DiskStat", "target free-space check", [&] {
    run.availableBeforeBytes = availableBytes(run.targetDirectory);
    return uint64_t{0};
  });
  try {
    measure(run, file);
    timed(run, "PerformanceProbe.Cleanup", "temporary probe file removal", [&] {
      file.remove();
      return uint64_t{0};
    });
    run.availableAfterBytes = availableBytes(run.targetDirectory);
  } catch (const std::exception& error) {
    file.remove();
    run.ok = false;
    run.message = error.what();
    run.availableAfterBytes = 0;
  } catch (...) {
    file.remove();
    run.ok = false;
    run.message = "Performance probe failed";
    run.availableAfterBytes = 0;
  }

  const double totalMs = millisecondsSince(start);
  run.metrics.push_back({"PerformanceProbe.Total", totalMs, 0, ratePerSecond(0, totalMs),
                         "core-managed probe runtime"});
  run.residentEndBytes = residentSetBytes();
  createOwnerOnlyFolders(run.diagnosticsDirectory);

  PerformanceProbeResult result;
  PerformanceProbeSummary summary = buildProbeSummary(run, true, reportPath.string());
  std::string report = probeReportJson(run, summary, archivePath.string());
  if (replaceFileContents(reportPath, report + '\n')) {
    replaceFileContents(archivePath, report + '\n');
    result.exportedPath = reportPath;
  } else {
    if (run.ok) {
      run.ok = false;
      run.message = "Performance probe completed but export failed";
    }
    summary = buildProbeSummary(run, false, std::string());
    report = probeReportJson(run, summary, std::string());
  }
  result.ok = run.ok;
  result.statusCode = run.ok ? 200 : 500;
  result.message = run.message;
  result.report = std::move(report);
  result.summary = std::move(summary);
  return result;
}

}  // namespace kolo::core
