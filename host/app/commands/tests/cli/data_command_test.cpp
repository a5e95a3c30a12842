#include "driver_run.h"

#include "json/json.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

std::string errorLine(const std::string& message) {
  return "{\"message\":\"" + message + "\",\"schemaVersion\":1,\"status\":\"error\"}\n";
}

const std::string kUsage = "Usage: data encode|decode|stats FILE|- [--format json|gcf|auto]";
const std::string kFormat = "--format requires json, gcf or auto";
const std::string kInvalid = "Invalid or oversized JSON/generic GCF input";

std::vector<std::string> keysOf(const kolo::json::Value& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(DataCommand, OtherCommandLinesAreLeftToTheNormalStart) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"Data", "encode", "-"},
                                               {"--format", "json"}, {"capabilitiesx"}}) {
    const auto run = runDriver(args);
    EXPECT_EQ(run.status, 99) << (args.empty() ? "" : args.front());
    EXPECT_EQ(run.out + run.err, "");
  }
}

TEST(DataCommand, RefusalsAreOneJsonLineOnStandardError) {
  const struct {
    std::vector<std::string> args;
    std::string message;
    int status;
  } cases[] = {
      {{"data"}, kUsage, 2},
      {{"data", "encode"}, kUsage, 2},
      {{"data", "encode", "a", "b"}, kUsage, 2},
      {{"data", "--format", "json", "encode", "f"}, kUsage, 2},  // "--format" taken as the sub-command
      {{"data", "\xff\xfe", "-"}, kUsage, 2},
      {{"data", "translate", "-"}, kUsage, 2},
      {{"data", "capabilities"}, kUsage, 2},
      {{"capabilities", "--format"}, kFormat, 2},
      {{"capabilities", "--format", "xml"}, kFormat, 2},
      {{"capabilities", "--format", "JSON"}, kFormat, 2},
      {{"data", "decode", "-", "--format"}, kFormat, 2},
      {{"data", "decode", "-", "--format", "json", "--format", "gcf"}, kUsage, 2},  // the second pair stays
      {{"capabilities", "--format", "json", "--format", "gcf"}, "capabilities accepts only --format", 2},
      {{"capabilities", "extra"}, "capabilities accepts only --format", 2},
      {{"data", "decode", "/nonexistent/\xff.json", "--format", "gcf"}, "Cannot read structured input", 1},
      {{"data", "stats", "/"}, "Cannot read structured input", 1},  // a folder
  };
  for (const auto& c : cases) {
    const auto run = runDriver(c.args, "{\"a\":1}");
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, errorLine(c.message));
    EXPECT_EQ(run.out, "");
  }
}

TEST(DataCommand, CapabilitiesListMembersInAscendingOrder) {
  const auto host = runDriver({"capabilities"});
  ASSERT_EQ(host.status, 0) << host.err;
  const auto doc = kolo::json::Value::parse(host.out);
  EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"commands", "dataCommandsReadOnly", "fileMutationPolicy",
                                                   "formats", "maximumBytes", "runtimeControl",
                                                   "runtimeControlCommands", "schemaVersion", "tool", "version"}));
  const auto& names = doc["runtimeControlCommands"];
  ASSERT_EQ(names.size(), 28u);
  EXPECT_EQ(names.front(), "state");
  EXPECT_EQ(names[10], "diagnostic_snapshot");
  EXPECT_EQ(names.back(), "queue_to_singer");
  EXPECT_EQ(doc["maximumBytes"], 67108864);
  EXPECT_EQ(doc["tool"], "Kolo");
  EXPECT_EQ(doc["version"], "1.3.6");
  EXPECT_EQ(host.out.back(), '\n');
  EXPECT_NE(host.out.substr(host.out.size() - 2), "\n\n");

  const auto workbench = runDriver({"capabilities", "--workbench"});
  ASSERT_EQ(workbench.status, 0);
  const auto reduced = kolo::json::Value::parse(workbench.out);
  EXPECT_EQ(reduced.size(), 8u);
  EXPECT_FALSE(reduced.contains("runtimeControl"));
  EXPECT_EQ(reduced["tool"], "KoloSonmill");
}

TEST(DataCommand, AutoChoosesGcfOnlyWhenStrictlyShorter) {
  for (const std::string input : {"{\"a\":1}", "{\"items\":[\"one\",\"two\",\"three\",\"four\",\"five\"]}"}) {
    const auto json = runDriver({"data", "decode", "-", "--format", "json"}, input);
    const auto gcf = runDriver({"data", "decode", "-", "--format", "gcf"}, input);
    const auto automatic = runDriver({"data", "decode", "-", "--format", "auto"}, input);
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    EXPECT_EQ(automatic.out, gcf.out.size() < json.out.size() ? gcf.out : json.out) << input;
  }
  const auto json = runDriver({"capabilities", "--format", "json"});
  const auto gcf = runDriver({"capabilities", "--format", "gcf"});
  EXPECT_EQ(runDriver({"capabilities", "--format", "auto"}).out, gcf.out.size() < json.out.size() ? gcf.out : json.out);
}

TEST(DataCommand, EncodeWritesGcfAndDecodeWritesJson) {
  const std::string document = "{\"title\":\"Northern Lights\",\"plays\":[1,2]}";
  const auto encoded = runDriver({"data", "encode", "-"}, document);
  ASSERT_EQ(encoded.status, 0) << encoded.err;
  EXPECT_EQ(encoded.out.rfind("GCF", 0), 0u);
  const auto decoded = runDriver({"data", "decode", "-"}, encoded.out);
  ASSERT_EQ(decoded.status, 0) << decoded.err;
  EXPECT_EQ(decoded.out, document + "\n");

  const auto stats = runDriver({"data", "stats", "-"}, document);
  ASSERT_EQ(stats.status, 0) << stats.err;
  const auto report = kolo::json::Value::parse(stats.out);
  EXPECT_EQ(keysOf(report), (std::vector<std::string>{"gcfBytes", "jsonBytes", "schemaVersion", "selected"}));
  EXPECT_EQ(report["jsonBytes"], document.size());
  EXPECT_EQ(report["gcfBytes"], encoded.out.size());
  EXPECT_EQ(report["selected"], encoded.out.size() < document.size() ? "gcf" : "json");
}

TEST(DataCommand, FileNamesAreBytes) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/song\xff.json";
  std::ofstream(path) << "[1,2]";
  const auto run = runDriver({"data", "decode", path});
  std::filesystem::remove(path);  // QDir cannot name it
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "[1,2]\n");
}

TEST(DataCommand, PipesAreReadLikeFiles) {
  QTemporaryDir dir;
  const std::string fifo = dir.path().toStdString() + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto run = runDriver({"data", "decode", fifo});  // no writer: empty input, never a hang
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, errorLine(kInvalid));
}

TEST(DataCommand, InputIsBoundedAt64MiB) {
  // A JSON string of exactly 64 MiB is accepted and written back as it came.
  std::string limit(67108864, 'a');
  limit.front() = limit.back() = '"';
  const auto accepted = runDriver({"data", "decode", "-"}, limit);
  EXPECT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_TRUE(accepted.out.size() == limit.size() + 1 && accepted.out.back() == '\n');

  limit.insert(limit.begin() + 1, 'a');
  for (const std::string& input : {limit, std::string()}) {
    const auto refused = runDriver({"data", "decode", "-"}, input);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, errorLine(kInvalid));
    EXPECT_EQ(refused.out, "");
  }
  EXPECT_EQ(runDriver({"data", "encode", "-"}, "{not json").err, errorLine(kInvalid));
}

TEST(DataCommand, ClosedStandardOutputIsReportedNotFatal) {
  const auto run = runDriver({"capabilities"}, {}, Stdout::ReaderGone);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, errorLine("Cannot write stdout"));
}

}  // namespace
