// The kolo_labelsmith program run on real files: MP3s written by ffmpeg with
// ID3v2.3 and ID3v2.4 tags, ID3v1 trailers and hand-made legacy tags.
#include "automation/structured.h"

#include "support/v22_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kolo::cli {
namespace {

namespace fs = std::filesystem;
using json::Value;
using testing::ByteVec;
using testing::operator+;
using testing::text_bytes;

const std::string kUsage =
    "Kolo Labelsmith: Usage: kolo-labelsmith inspect <file.mp3>\n"
    "       kolo-labelsmith compatibility <file.mp3> <plan.json>\n"
    "       kolo-labelsmith id3v1 <file.mp3> [plan.json]\n"
    "       kolo-labelsmith legacy <file.mp3> [plan.json]\n"
    "Plans accept JSON/GCF; --format json|gcf|auto selects report output.\n"
    "Reviews are read-only; exit 2 means unresolved choices.\n";

// The text in single quotes for the shell; the tests pass no quotes of their own.
std::string quoted(const std::string& text) {
  std::string out(1, '\'');
  out.append(text).push_back('\'');
  return out;
}

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
  Value json() const { return Value::parse(out); }
};

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& path, const ByteVec& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

ByteVec read_bytes(const fs::path& path) {
  const std::string text = read_text(path);
  return ByteVec(text.begin(), text.end());
}

class LabelsmithCli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("kolo-labelsmith-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (const char* version : {"3", "4"}) {
      std::string command =
          "ffmpeg -nostdin -hide_banner -v error -f lavfi -i anullsrc=r=8000:cl=mono -t 0.1 -c:a libmp3lame "
          "-metadata title=Song -metadata artist=Singer -metadata album=Album -metadata date=1999"
          " -metadata track=3 -metadata genre=Pop -y -id3v2_version ";
      command.append(version).append(" ").append(quoted(path(std::string("v") + version + ".mp3").string()));
      ffmpeg_ok_ = std::system(command.c_str()) == 0 && ffmpeg_ok_;
    }
    // Audio alone: the ID3v2.4 file without its leading tag.
    const ByteVec v4 = read_bytes(dir_ / "v4.mp3");
    if (v4.size() > 10) {
      const size_t tag = 10 + ((size_t{v4[6]} << 21) | (size_t{v4[7]} << 14) | (size_t{v4[8]} << 7) | v4[9]);
      write_bytes(dir_ / "bare.mp3", ByteVec(v4.begin() + static_cast<long>(tag), v4.end()));
    }
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override { ASSERT_TRUE(ffmpeg_ok_) << "ffmpeg could not write the fixtures"; }

  static fs::path path(const std::string& name) { return dir_ / name; }

  static fs::path write(const std::string& name, const ByteVec& bytes) {
    write_bytes(path(name), bytes);
    return path(name);
  }
  static fs::path write(const std::string& name, std::string_view text) { return write(name, text_bytes(text)); }

  // Under a time limit, so a command that blocks fails (exit 124) instead of hanging.
  static Outcome run(const std::vector<std::string>& arguments, const std::string& out = path("stdout").string()) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "kolo_labelsmith";
    std::string command = "timeout -k 5 120 " + quoted(program.string());
    for (const auto& a : arguments) command.append(" ").append(quoted(a));
    fs::remove(path("stdout"));
    command.append(" >").append(quoted(out)).append(" 2>").append(quoted(path("stderr").string()));
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(path("stdout")), read_text(path("stderr"))};
  }

  static std::string fifo(const std::string& name) {
    fs::remove(path(name));
    EXPECT_EQ(::mkfifo(path(name).c_str(), 0600), 0);
    return path(name).string();
  }

  static inline fs::path dir_;
  static inline bool ffmpeg_ok_ = true;
};

TEST_F(LabelsmithCli, MalformedCommandLinesGiveTheUsage) {
  const std::string mp3 = path("v4.mp3").string();
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"--format", "json"},
      {"inspect"},
      {"compatibility", mp3},
      {"inspect", mp3, "extra"},
      {"id3v1", mp3, "p.json", "extra"},
      {"Inspect", mp3},
      {"--format", "json", "capabilities"},
  };
  for (const auto& line : lines) {
    const Outcome outcome = run(line);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, kUsage);
    EXPECT_EQ(outcome.out, "");
  }
  for (const std::vector<std::string>& line : {std::vector<std::string>{"inspect", mp3, "--format"},
                                               std::vector<std::string>{"--format", "GCF", "inspect", mp3}}) {
    const Outcome outcome = run(line);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "Kolo Labelsmith: --format requires json, gcf or auto\n");
  }
  const Outcome capabilities = run({"capabilities"});
  EXPECT_EQ(capabilities.code, 0);
  EXPECT_NE(capabilities.out.find("KoloLabelsmith"), std::string::npos);
}

TEST_F(LabelsmithCli, InspectPrintsTheBasicFields) {
  for (const char* name : {"v3.mp3", "v4.mp3"}) {
    const Outcome outcome = run({"inspect", path(name).string()});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    const Value fields = outcome.json();
    EXPECT_EQ(fields["title"], "Song");
    EXPECT_EQ(fields["artist"], "Singer");
    EXPECT_EQ(fields["year"], "1999");
    EXPECT_EQ(outcome.out.back(), '\n');
  }
  const Outcome bare = run({"inspect", path("bare.mp3").string()});
  EXPECT_EQ(bare.code, 0);
  EXPECT_EQ(bare.out, "{}\n");
  // GCF output, with its own final line feed and one more.
  const Outcome before = run({"--format", "gcf", "inspect", path("v4.mp3").string()});
  const Outcome after = run({"inspect", path("v4.mp3").string(), "--format", "gcf"});
  EXPECT_EQ(before.out, after.out);
  EXPECT_TRUE(before.out.starts_with("GCF"));
  EXPECT_TRUE(before.out.ends_with("\n\n"));
  auto decoded = automation::read_structured(before.out, automation::kStructuredByteLimit);
  ASSERT_TRUE(decoded);
  EXPECT_EQ((*decoded.value)["title"], "Song");
}

TEST_F(LabelsmithCli, CompatibilityConvertsByPlanWithoutWritingTheFile) {
  const ByteVec original = read_bytes(path("v3.mp3"));
  const Outcome up = run({"compatibility", path("v3.mp3").string(), write("up.json", R"({"version":4})").string()});
  EXPECT_EQ(up.code, 0) << up.out << up.err;
  const Value report = up.json();
  EXPECT_EQ(report["ready"], true);
  EXPECT_EQ(report["sourceVersion"], 3);
  EXPECT_EQ(report["target"]["fields"]["title"], "Song");
  EXPECT_EQ(read_bytes(path("v3.mp3")), original);

  // A GCF plan reads like a JSON one.
  auto gcf = automation::write_structured(Value{{"version", 3}, {"encoding", "latin1"}},
                                          automation::StructuredFormat::Gcf);
  const Outcome down = run({"compatibility", path("v4.mp3").string(), write("down.gcf", *gcf.value).string()});
  EXPECT_EQ(down.code, 0) << down.out << down.err;
  EXPECT_EQ(down.json()["targetVersion"], 3);

  // An unresolved choice prints the whole report and exits 2.
  const fs::path sized = write("sized.mp3", testing::tag(testing::frame("TSIZ", ByteVec{0, '1'}, 3), 3) +
                                                ByteVec{0xFF, 0xFB, 0x90, 0x00});
  const Outcome pending = run({"compatibility", sized.string(), path("up.json").string()});
  EXPECT_EQ(pending.code, 2);
  EXPECT_EQ(pending.json()["ready"], false);
  EXPECT_EQ(pending.err, "");
}

TEST_F(LabelsmithCli, PlanFilesAndTheirLimits) {
  const std::string mp3 = path("v4.mp3").string();
  std::string exact = R"({"version":4})";
  exact.resize(33554432, ' ');
  EXPECT_EQ(run({"compatibility", mp3, write("exact.json", exact).string()}).code, 0);
  exact.push_back(' ');
  struct Case {
    std::vector<std::string> line;
    std::string err;
  };
  std::string id3v1_plan = "{}";
  id3v1_plan.resize(524289, ' ');
  const std::string array = write("array.json", "[1,2]").string();
  const Case cases[] = {
      {{"compatibility", mp3, write("over.json", exact).string()}, "Compatibility plan exceeds 32 MiB"},
      {{"legacy", mp3, path("over.json").string()}, "Legacy plan exceeds 32 MiB"},
      {{"id3v1", mp3, write("over1.json", id3v1_plan).string()}, "ID3v1 plan exceeds 512 KiB"},
      {{"compatibility", mp3, array}, "Plan must be a JSON object"},
      {{"id3v1", mp3, array}, "Plan must be an object"},
      {{"legacy", mp3, array}, "Plan must be an object"},
      {{"compatibility", mp3, write("bad.json", R"({"version":4,"x":1})").string()}, "Unknown compatibility option"},
      {{"id3v1", mp3, write("broken.json", "{").string()}, "unexpected end of input"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run(c.line);
    EXPECT_EQ(outcome.code, 1) << c.err;
    EXPECT_TRUE(outcome.err.starts_with("Kolo Labelsmith: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(LabelsmithCli, BadMediaFiles) {
  const ByteVec truncated = testing::tag(testing::frame("TIT2", ByteVec{3, 'a'}), 4);
  const fs::path cut = write("cut.mp3", ByteVec(truncated.begin(), truncated.end() - 1));
  const fs::path flagged = write("flagged.mp3", ByteVec{'I', 'D', '3', 4, 0, 0x40, 0, 0, 0, 0});
  struct Case {
    std::vector<std::string> line;
    std::string err;
  };
  const Case cases[] = {
      {{"inspect", cut.string()}, "Kolo Labelsmith: Truncated ID3 tag\n"},
      {{"inspect", flagged.string()},
       "Kolo Labelsmith: ID3 header flags are unsupported; original file was preserved\n"},
      {{"inspect", path("missing.mp3").string()},
       "Kolo Labelsmith: " + path("missing.mp3").string() + ": No such file or directory\n"},
      {{"inspect", dir_.string()}, "Kolo Labelsmith: " + dir_.string() + ": not a regular file\n"},
      {{"compatibility", path("v4.mp3").string(), path("nothing.json").string()},
       "Kolo Labelsmith: " + path("nothing.json").string() + ": No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run(c.line);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(LabelsmithCli, Id3v1TrailersAndPlans) {
  ByteVec trailer(128, 0);
  std::copy_n("TAG", 3, trailer.begin());
  std::copy_n("Old", 3, trailer.begin() + 3);
  trailer[127] = 17;
  const fs::path tailed = write("tailed.mp3", read_bytes(path("v4.mp3")) + trailer);
  const Outcome review = run({"id3v1", tailed.string()});
  EXPECT_EQ(review.code, 0);
  EXPECT_EQ(review.json()["fields"]["title"], "Old");
  EXPECT_EQ(review.json()["fields"]["genre"], "Rock");

  const Outcome absent = run({"id3v1", write("tiny.mp3", "TAG").string()});
  EXPECT_EQ(absent.code, 0);
  EXPECT_EQ(absent.json()["present"], false);

  const std::string fields = R"("fields":{"title":"New ","artist":"A","album":"","year":"2001","track":"",)"
                             R"("genre":"Pop","comment":""})";
  const Outcome pending = run({"id3v1", tailed.string(), write("sync.json", R"({"action":"sync",)" + fields + "}").string()});
  EXPECT_EQ(pending.code, 2);
  EXPECT_EQ(pending.json()["issues"][0]["field"], "title");
  const Outcome settled =
      run({"id3v1", tailed.string(),
           write("sync2.json", R"({"action":"sync",)" + fields + R"(,"overrides":{"title":"New"}})").string()});
  EXPECT_EQ(settled.code, 0);
  EXPECT_EQ(settled.json()["target"]["fields"]["title"], "New");
  EXPECT_EQ(run({"id3v1", tailed.string(), write("remove.json", R"({"action":"remove"})").string()}).code, 0);
}

TEST_F(LabelsmithCli, LegacyTags) {
  const ByteVec tag = testing::v22_tag(testing::v22_frame("TT2", ByteVec{0} + text_bytes("Song")));
  const fs::path old = write("old.mp3", tag + read_bytes(path("bare.mp3")));
  const Outcome review = run({"legacy", old.string()});
  EXPECT_EQ(review.code, 0) << review.err;
  EXPECT_EQ(review.json()["sourceVersion"], 2);
  const Outcome open = run({"legacy", old.string(), write("l1.json", R"({"version":4})").string()});
  EXPECT_EQ(open.code, 2);
  EXPECT_EQ(open.json()["structuralUnresolved"], 2);
  const Outcome done = run(
      {"legacy", old.string(), write("l2.json", R"({"version":4,"normalize":true,"archiveSource":true})").string()});
  EXPECT_EQ(done.code, 0) << done.err;
  EXPECT_EQ(done.json()["sourceArchived"], true);
  // The ordinary commands refuse the same file.
  EXPECT_EQ(run({"inspect", old.string()}).err, "Kolo Labelsmith: Unsupported ID3 version\n");
}

TEST_F(LabelsmithCli, FifosNeverBlock) {
  // Nothing ever opens these for writing.
  const std::string media = fifo("pipe.mp3");
  const std::string plan = fifo("plan.json");
  const std::string mp3 = path("v4.mp3").string();
  for (const char* command : {"inspect", "compatibility", "id3v1", "legacy"}) {
    std::vector<std::string> line = {command, media};
    if (std::string_view(command) == "compatibility") line.push_back(plan);
    const Outcome outcome = run(line);
    EXPECT_EQ(outcome.code, 1) << command;
    EXPECT_EQ(outcome.err, "Kolo Labelsmith: " + media + ": not a regular file\n") << command;
  }
  // A plan may be a pipe; one without a writer is empty input.
  for (const char* command : {"compatibility", "id3v1", "legacy"}) {
    const Outcome outcome = run({command, mp3, plan});
    EXPECT_EQ(outcome.code, 1) << command;
    EXPECT_NE(outcome.err.find("unexpected end of input"), std::string::npos) << outcome.err;
  }
  const Outcome data = run({"data", "decode", plan});
  EXPECT_EQ(data.code, 1);
  EXPECT_NE(data.err.find("unexpected end of input"), std::string::npos) << data.err;
}

TEST_F(LabelsmithCli, PipedPlanIsRead) {
  const std::string command = "printf '{\"version\":4}' | timeout -k 5 120 " +
                              quoted((fs::read_symlink("/proc/self/exe").parent_path() / "kolo_labelsmith").string()) +
                              " compatibility " + quoted(path("v3.mp3").string()) + " /dev/stdin >" +
                              quoted(path("piped").string());
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
  EXPECT_EQ(Value::parse(read_text(path("piped")))["ready"], true);
}

TEST_F(LabelsmithCli, FullStdoutFails) {
  const std::string mp3 = path("v4.mp3").string();
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"inspect", mp3}, {"id3v1", mp3}, {"capabilities"},
        {"data", "decode", write("doc.json", "{}").string()}}) {
    const Outcome outcome = run(line, "/dev/full");
    EXPECT_EQ(outcome.code, 1) << line[0];
    EXPECT_NE(outcome.err.find("Cannot write stdout: No space left on device"), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace kolo::cli
