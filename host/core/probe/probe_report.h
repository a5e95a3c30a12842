// The summary and the one-line report document of a probe run.
#pragma once

#include "probe/performance_probe.h"

#include <span>
#include <string>

namespace kolo::core {

struct ProbeRunRecord {
  bool ok = true;
  std::string message;
  std::filesystem::path diagnosticsDirectory;
  std::filesystem::path targetDirectory;
  uint64_t writeBytes = 0;
  uint64_t blockBytes = 0;
  bool skipWriteTest = false;
  uint64_t residentStartBytes = 0;
  uint64_t residentEndBytes = 0;
  uint64_t availableBeforeBytes = 0;
  uint64_t availableAfterBytes = 0;
  std::vector<PerformanceProbeMetric> metrics;
};

PerformanceProbeSummary buildProbeSummary(const ProbeRunRecord& run, bool exported,
                                          const std::string& exportedPath);

std::string probeReportJson(const ProbeRunRecord& run, const PerformanceProbeSummary& summary,
                            const std::string& archivedPath);

}  // namespace kolo::core
