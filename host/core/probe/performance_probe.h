// Disk performance probe: writes and reads a temporary file under a target
// folder, times each step and leaves a report in the diagnostics folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

inline constexpr uint64_t kProbeDefaultWriteBytes = 104857600;  // 100 MiB
inline constexpr uint64_t kProbeDefaultBlockBytes = 4194304;    // 4 MiB

struct PerformanceProbeRequest {
  std::filesystem::path diagnosticsDirectory;  // empty: the host's own folder
  std::filesystem::path targetDirectory;       // empty: the diagnostics folder
  uint64_t writeBytes = kProbeDefaultWriteBytes;
  uint64_t blockBytes = kProbeDefaultBlockBytes;
  bool skipWriteTest = false;
};

struct PerformanceProbeMetric {
  std::string name;
  double milliseconds = 0.0;
  uint64_t bytes = 0;
  double bytesPerSecond = 0.0;
  std::string detail;
};

struct PerformanceProbeSummary {
  bool ok = false;
  std::string status;
  std::string message;
  bool exported = false;
  std::string exportedPath;
  bool writePresent = false;
  uint64_t writeBytes = 0;
  double writeBytesPerSecond = 0.0;
  uint64_t writeBytesPerSecondInteger = 0;
  bool readPresent = false;
  uint64_t readBytes = 0;
  double readBytesPerSecond = 0.0;
  uint64_t readBytesPerSecondInteger = 0;
  double totalMilliseconds = 0.0;
  uint64_t payloadBytes = 0;
  std::string payloadLabel;
  std::string probeIdentity = "core-managed";
  bool readMayIncludeCache = false;
};

struct PerformanceProbeResult {
  bool ok = false;
  int32_t statusCode = 500;
  std::string message;
  std::string report;  // one line of JSON
  std::optional<std::filesystem::path> exportedPath;
  PerformanceProbeSummary summary;
};

PerformanceProbeResult runPerformanceProbe(const PerformanceProbeRequest& request);

// The summary of a report; the empty summary when it is missing or malformed.
PerformanceProbeSummary parsePerformanceProbeSummary(std::string_view report);

// "512 B", "1.5 KiB", "100 MiB".
std::string formatByteSize(uint64_t bytes);
// formatByteSize of the nearest whole rate, then "/s".
std::string formatByteRate(double bytesPerSecond);
// "250 ms" below one second, else "1.50 s".
std::string formatMilliseconds(double milliseconds);

// The host's own diagnostics folder: "kolo/diagnostics" under the per-user
// data folder, created owner-only. Used when the request names none.
std::filesystem::path defaultDiagnosticsDirectory();

}  // namespace kolo::core
