#include "automation/front_end.h"
#include "json/json.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kolo::automation {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File temporary() { return File(std::tmpfile(), std::fclose); }

std::string contents(std::FILE* f) {
  std::rewind(f);
  std::string s;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, f)) s.append(buf, n);
  return s;
}

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Outcome run(std::vector<std::string_view> args, std::string_view stdin_text = {},
        std::string_view tool = "KoloLabelsmith", std::string_view version = "0.20.0") {
  File in = temporary(), out = temporary(), err = temporary();
  std::fwrite(stdin_text.data(), 1, stdin_text.size(), in.get());
  std::rewind(in.get());
  Outcome r;
  r.status = run_command(args, tool, version, Streams{in.get(), out.get(), err.get()});
  r.out = contents(out.get());
  r.err = contents(err.get());
  return r;
}

std::string error_line(std::string_view message) {
  return "{\"schemaVersion\":1,\"status\":\"error\",\"message\":\"" + std::string(message) + "\"}\n";
}

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kolo-front-end-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file(const std::string& name, std::string_view bytes) {
    const auto path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path dir_;
};

const char* kLabelsmithCapabilities =
    "{\"schemaVersion\":1,\"tool\":\"KoloLabelsmith\",\"version\":\"0.20.0\","
    "\"formats\":[\"json\",\"gcf\",\"auto\"],\"commands\":[\"capabilities\",\"data encode\","
    "\"data decode\",\"data stats\",\"inspect\",\"compatibility\",\"id3v1\",\"legacy\"],"
    "\"maximumBytes\":67108864,\"dataCommandsReadOnly\":true,\"mediaCommandsReadOnly\":true}\n";

TEST_F(FrontEnd, CapabilitiesForEachTool) {
  const Outcome labelsmith = run({"capabilities"});
  EXPECT_EQ(labelsmith.status, 0);
  EXPECT_EQ(labelsmith.out, kLabelsmithCapabilities);
  EXPECT_EQ(labelsmith.err, "");

  const Outcome indexer = run({"capabilities"}, {}, "kolo-indexer", "0.1.0");
  EXPECT_EQ(indexer.out,
            "{\"schemaVersion\":1,\"tool\":\"kolo-indexer\",\"version\":\"0.1.0\","
            "\"formats\":[\"json\",\"gcf\",\"auto\"],\"commands\":[\"capabilities\",\"data encode\","
            "\"data decode\",\"data stats\",\"build\",\"watch\",\"search\",\"bench\"],"
            "\"maximumBytes\":67108864,\"dataCommandsReadOnly\":true,\"mediaCommandsReadOnly\":true}\n");

  const Outcome gcf = run({"capabilities", "--format", "gcf"});
  EXPECT_EQ(gcf.status, 0);
  EXPECT_TRUE(gcf.out.starts_with("GCF profile=generic\nschemaVersion=1\ntool=KoloLabelsmith\n"));
  EXPECT_TRUE(gcf.out.ends_with("mediaCommandsReadOnly=true\n"));  // no extra line feed
}

TEST_F(FrontEnd, DeclinesWhatIsNotAnAutomationCommand) {
  for (auto args : std::vector<std::vector<std::string_view>>{
           {}, {"Capabilities"}, {"inspect", "a.mp3"}, {"--format", "json", "capabilities"}, {"Data"}}) {
    const Outcome r = run(args);
    EXPECT_FALSE(r.status.has_value());
    EXPECT_EQ(r.out + r.err, "");
  }
}

TEST_F(FrontEnd, MalformedCommandLines) {
  const std::string usage = "Usage: data encode|decode|stats FILE|- [--format json|gcf|auto]";
  struct Case { std::vector<std::string_view> args; std::string message; };
  const Case cases[] = {
      {{"capabilities", "--format"}, "--format requires json, gcf or auto"},
      {{"capabilities", "--format", "GCF"}, "--format requires json, gcf or auto"},
      {{"capabilities", "now"}, "capabilities accepts only --format"},
      {{"capabilities", "--Format", "json"}, "capabilities accepts only --format"},
      {{"capabilities", "--format", "json", "--format", "json"}, "capabilities accepts only --format"},
      {{"data"}, usage},
      {{"data", "\xFF"}, usage},
      {{"data", "encode"}, usage},
      {{"data", "encode", "a", "b"}, usage},
      {{"data", "convert", "a"}, usage},
      {{"data", "--format", "json", "encode", "x"}, usage},
      {{"data", "encode", "x", "--format", "xml"}, "--format requires json, gcf or auto"},
      {{"data", "convert", "--format", "xml"}, "--format requires json, gcf or auto"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, error_line(c.message));
  }
}

TEST_F(FrontEnd, DataCommandsConvertAndMeasure) {
  const std::string json = file("doc.json", R"({"rows":[{"id":1,"name":"x"},{"id":2,"name":"y"}]})");
  const std::string gcf_text = "GCF profile=generic\n## rows [2]{id,name}\n1|x\n2|y\n";
  const std::string gcf = file("doc.gcf", gcf_text);

  EXPECT_EQ(run({"data", "encode", json}).out, gcf_text);
  EXPECT_EQ(run({"data", "decode", gcf}).out, R"({"rows":[{"id":1,"name":"x"},{"id":2,"name":"y"}]})" "\n");
  EXPECT_EQ(run({"data", "decode", gcf, "--format", "gcf"}).out, gcf_text);
  EXPECT_EQ(run({"data", "encode", "--format", "json", json}).out,
            R"({"rows":[{"id":1,"name":"x"},{"id":2,"name":"y"}]})" "\n");

  const Outcome stats = run({"data", "stats", "-"}, "{\"rows\":[{\"id\":1,\"name\":\"x\"},{\"id\":2,\"name\":\"y\"}]}");
  EXPECT_EQ(stats.status, 0);
  EXPECT_EQ(stats.out, "{\"schemaVersion\":1,\"jsonBytes\":50,\"gcfBytes\":49,\"selected\":\"gcf\"}\n");
  // 14 one-letter strings are 57 bytes in either form: a tie selects JSON.
  EXPECT_EQ(run({"data", "stats", "-"}, R"(["a","b","c","d","e","f","g","h","i","j","k","l","m","n"])").out,
            "{\"schemaVersion\":1,\"jsonBytes\":57,\"gcfBytes\":57,\"selected\":\"json\"}\n");
}

TEST_F(FrontEnd, DocumentAndFileFaults) {
  struct Case { std::vector<std::string> args; std::string input; std::string message; };
  const std::string missing = (dir_ / "missing.json").string();
  const Case cases[] = {
      {{"data", "decode", missing}, "", missing + ": No such file or directory"},
      {{"data", "decode", dir_.string()}, "", dir_.string() + ": Is a directory"},
      {{"data", "stats", "-"}, "{\"f\":2.0}", "GCF output cannot round-trip exactly"},
      {{"data", "encode", "-"}, "[18446744073709551615]",
       "out_of_range: integer 18446744073709551615 is outside the canonical int64 domain "
       "[-9223372036854775808, 9223372036854775807]; model larger values as strings (SPEC 2.3.2)"},
      {{"data", "decode", "-"}, "GCF profile=generic delta=1\n", "Expected a complete generic GCF snapshot"},
  };
  for (const auto& c : cases) {
    const Outcome r = run({c.args.begin(), c.args.end()}, c.input);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, error_line(c.message));
  }
  // A JSON fault may quote a partial character; the report stays valid UTF-8.
  const Outcome partial = run({"data", "decode", "-"}, "[tru\xC3\xA9]");
  EXPECT_EQ(partial.status, 1);
  EXPECT_TRUE(kolo::json::Value::accept(partial.err)) << partial.err;
}

TEST_F(FrontEnd, FifoWithoutAWriterIsEmptyInput) {
  ::alarm(20);  // a blocked open or read fails the program instead of hanging it
  const std::string fifo = (dir_ / "doc.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Outcome r = run({"data", "decode", fifo});
  ::alarm(0);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("unexpected end of input"), std::string::npos) << r.err;
}

TEST_F(FrontEnd, OutputThatCannotBeWrittenFails) {
  File in = temporary(), err = temporary();
  File full(std::fopen("/dev/full", "wb"), std::fclose);
  ASSERT_TRUE(full);
  EXPECT_EQ(run_command(std::vector<std::string_view>{"capabilities"}, "KoloLabelsmith", "0.20.0",
                        Streams{in.get(), full.get(), err.get()}),
            1);
  EXPECT_EQ(contents(err.get()), error_line("Cannot write stdout: No space left on device"));
}

TEST_F(FrontEnd, InputLimitIsOneByteAboveTheLargestDocument) {
  // A comment fills the document up to the limit and leaves the empty object.
  std::string body = "GCF profile=generic\n# ";
  body.resize(67108864, 'x');
  const std::string exact = file("exact.gcf", body);
  const Outcome fits = run({"data", "decode", exact});
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(fits.out, "{}\n");
  body += 'x';
  const std::string over = file("over.gcf", body);
  EXPECT_EQ(run({"data", "decode", over}).err, error_line("Structured input exceeds byte limit"));
}

}  // namespace
}  // namespace kolo::automation
