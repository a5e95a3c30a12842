#include "../media/temp_tree.h"
#include "probe/performance_probe.h"
#include "probe/probe_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;
using test::TempTree;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> metricNames(const std::string& report) {
  std::vector<std::string> names;
  for (size_t at = report.find("\"name\":\""); at != std::string::npos;
       at = report.find("\"name\":\"", at + 1)) {
    const size_t start = at + 8;
    names.push_back(report.substr(start, report.find('"', start) - start));
  }
  return names;
}

bool probeLeftovers(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(".kolo-performance-probe", 0) == 0) return true;
  }
  return false;
}

PerformanceProbeRequest skipRequest(const TempTree& tree) {
  PerformanceProbeRequest request;
  request.diagnosticsDirectory = tree.root() / "diag";
  request.targetDirectory = tree.root() / "target";
  request.skipWriteTest = true;
  return request;
}

TEST(PerformanceProbe, SkippedWriteTestStillReportsAndExports) {
  TempTree tree;
  const PerformanceProbeResult result = runPerformanceProbe(skipRequest(tree));
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.statusCode, 200);
  EXPECT_EQ(result.message, "Performance probe completed");
  EXPECT_EQ(metricNames(result.report),
            (std::vector<std::string>{"PerformanceProbe.DiskStat", "PerformanceProbe.Cleanup",
                                      "PerformanceProbe.Total"}));
  EXPECT_FALSE(result.summary.writePresent);
  EXPECT_FALSE(result.summary.readPresent);
  EXPECT_EQ(result.summary.probeIdentity, "core-managed");
  EXPECT_EQ(result.summary.payloadLabel, "100 MiB");

  const fs::path report = tree.root() / "diag" / "dated-timings.json";
  ASSERT_TRUE(result.exportedPath.has_value());
  EXPECT_EQ(*result.exportedPath, report);
  EXPECT_EQ(readAll(report), result.report + "\n");
  int archives = 0;
  for (const auto& entry : fs::directory_iterator(tree.root() / "diag")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("dated-timings-", 0) == 0) {
      ++archives;
      EXPECT_EQ(name.size(), std::string("dated-timings-20261217-193000.json").size()) << name;
      EXPECT_EQ(readAll(entry.path()), result.report + "\n");
    }
  }
  EXPECT_EQ(archives, 1);
  EXPECT_EQ(result.report.rfind("{\"status\":\"ok\",\"message\":\"Performance probe completed\","
                                "\"kind\":\"performance_probe\",\"schemaVersion\":1,"
                                "\"platform\":\"linux\",\"summary\":{\"ok\":true,",
                                0),
            0u)
      << result.report;
}

TEST(PerformanceProbe, ClampsSizes) {
  TempTree tree;
  const struct {
    uint64_t write, block;
    const char* configuration;
  } cases[] = {
      {0, 1, "\"configuration\":{\"writeBytes\":1048576,\"blockBytes\":65536,"},
      {21474836480, 1ull << 30, "\"configuration\":{\"writeBytes\":10737418240,\"blockBytes\":16777216,"},
  };
  for (const auto& c : cases) {
    PerformanceProbeRequest request = skipRequest(tree);
    request.writeBytes = c.write;
    request.blockBytes = c.block;
    EXPECT_NE(runPerformanceProbe(request).report.find(c.configuration), std::string::npos)
        << c.configuration;
  }
}

TEST(PerformanceProbe, WritesAndReadsTheTemporaryFile) {
  TempTree tree;
  PerformanceProbeRequest request = skipRequest(tree);
  request.skipWriteTest = false;
  request.writeBytes = 1048576 + 1000;  // the last block is short
  request.blockBytes = 65536;
  fs::create_directories(request.targetDirectory);
  if (availableBytes(request.targetDirectory) < request.writeBytes + (1ull << 30)) {
    GTEST_SKIP() << "less than 1 GiB free";
  }
  const PerformanceProbeResult result = runPerformanceProbe(request);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(metricNames(result.report),
            (std::vector<std::string>{"PerformanceProbe.DiskStat", "PerformanceProbe.DiskWrite",
                                      "PerformanceProbe.DiskRead", "PerformanceProbe.Cleanup",
                                      "PerformanceProbe.Total"}));
  EXPECT_TRUE(result.summary.writePresent);
  EXPECT_EQ(result.summary.writeBytes, request.writeBytes);
  EXPECT_EQ(result.summary.readBytes, request.writeBytes);
  EXPECT_EQ(result.summary.readMayIncludeCache,
            result.summary.readBytesPerSecond >= 4 * result.summary.writeBytesPerSecond);
  EXPECT_FALSE(probeLeftovers(request.targetDirectory));
}

TEST(PerformanceProbe, PlantedLinksAreReplacedNotFollowed) {
  TempTree tree;
  PerformanceProbeRequest request = skipRequest(tree);
  request.skipWriteTest = false;
  request.writeBytes = 1048576;
  const fs::path victim = tree.write("victim.txt", "keep me");
  tree.link("target/.kolo-performance-probe.tmp", victim);
  tree.link("diag/dated-timings.json", victim);
  const PerformanceProbeResult result = runPerformanceProbe(request);
  EXPECT_EQ(readAll(victim), "keep me");
  EXPECT_TRUE(result.exportedPath.has_value());
  EXPECT_FALSE(fs::is_symlink(tree.root() / "diag" / "dated-timings.json"));
  EXPECT_EQ(readAll(tree.root() / "diag" / "dated-timings.json"), result.report + "\n");
}

TEST(PerformanceProbe, ExportFailureIsReportedWithTheMeasurements) {
  TempTree tree;
  PerformanceProbeRequest request = skipRequest(tree);
  fs::create_directories(tree.root() / "diag" / "dated-timings.json");  // cannot be replaced
  const PerformanceProbeResult result = runPerformanceProbe(request);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.statusCode, 500);
  EXPECT_EQ(result.message, "Performance probe completed but export failed");
  EXPECT_FALSE(result.exportedPath.has_value());
  EXPECT_FALSE(result.summary.exported);
  EXPECT_NE(result.report.find("\"archivedPath\":\"\""), std::string::npos);
  EXPECT_EQ(metricNames(result.report).size(), 3u);
  EXPECT_FALSE(probeLeftovers(tree.root() / "diag"));
}

TEST(PerformanceProbe, FoldersThatCannotBeCreatedFallBack) {
  TempTree tree;
  tree.write("file", "x");
  PerformanceProbeRequest request = skipRequest(tree);
  request.targetDirectory = tree.root() / "file" / "below";
  const PerformanceProbeResult result = runPerformanceProbe(request);
  const std::string diag = fs::weakly_canonical(tree.root() / "diag").string();
  EXPECT_NE(result.report.find("\"targetDirectory\":\"" + diag + "\""), std::string::npos)
      << result.report;
}

TEST(PerformanceProbe, DefaultDiagnosticsFolderIsTheHostsOwn) {
  TempTree tree;
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string previous = saved != nullptr ? saved : "";
  ::setenv("XDG_DATA_HOME", tree.root().c_str(), 1);
  PerformanceProbeRequest request = skipRequest(tree);
  request.diagnosticsDirectory.clear();
  const PerformanceProbeResult result = runPerformanceProbe(request);
  if (saved != nullptr) {
    ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  const fs::path folder = tree.root() / "kolo" / "diagnostics";
  ASSERT_TRUE(result.exportedPath.has_value());
  EXPECT_EQ(*result.exportedPath, folder / "dated-timings.json");
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PerformanceProbeSummary, ReadsBackWhatARunWrote) {
  TempTree tree;
  const PerformanceProbeResult result = runPerformanceProbe(skipRequest(tree));
  const PerformanceProbeSummary parsed = parsePerformanceProbeSummary(result.report);
  EXPECT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.status, "ok");
  EXPECT_EQ(parsed.exportedPath, result.summary.exportedPath);
  EXPECT_EQ(parsed.payloadBytes, 104857600u);
  EXPECT_EQ(parsed.payloadLabel, "100 MiB");
  EXPECT_GT(parsed.totalMilliseconds, 0.0);
}

TEST(PerformanceProbeSummary, MalformedMembersGiveTheEmptySummary) {
  const char* reports[] = {
      R"({"summary":{"ok":"yes"}})",
      R"({"status":"ok"})",
      R"({"summary":[]})",
      R"({"summary":{"writeBytes":-1}})",
      R"({"summary":{"writeBytes":" 1"}})",
      R"({"summary":{"totalMilliseconds":-2.5}})",
      R"({"summary":{"totalMilliseconds":1e999}})",
      R"({"summary":{"message":7}})",
  };
  for (const char* report : reports) {
    const PerformanceProbeSummary s = parsePerformanceProbeSummary(report);
    EXPECT_FALSE(s.ok) << report;
    EXPECT_EQ(s.status, "") << report;
    EXPECT_EQ(s.payloadBytes, 0u) << report;
    EXPECT_EQ(s.probeIdentity, "core-managed") << report;
  }
  const PerformanceProbeSummary partial =
      parsePerformanceProbeSummary(R"({"summary":{"ok":false,"writeBytes":5,"probeIdentity":""}})");
  EXPECT_EQ(partial.status, "error");
  EXPECT_EQ(partial.writeBytes, 5u);
  EXPECT_EQ(partial.probeIdentity, "core-managed");
}

}  // namespace
}  // namespace kolo::core
