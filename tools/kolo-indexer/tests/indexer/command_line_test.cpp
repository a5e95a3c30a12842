#include "indexer/command_line.h"

#include "index/generation_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace kolo::indexer {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(std::vector<std::string> args) {
  args.insert(args.begin(), "kolo_indexer");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = run_command_line(args);
  std::string out = testing::internal::GetCapturedStdout();
  return {status, out, testing::internal::GetCapturedStderr()};
}

// Runs the command in a child whose standard output is `stdout_fd` (closed
// when -1), and returns its exit status and what it wrote to standard error.
std::pair<int, std::string> run_with_stdout(std::vector<std::string> args, int stdout_fd,
                                            const std::string& err_path) {
  args.insert(args.begin(), "kolo_indexer");
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, STDERR_FILENO);
    if (stdout_fd >= 0) {
      ::dup2(stdout_fd, STDOUT_FILENO);
    } else {
      ::close(STDOUT_FILENO);
    }
    std::_Exit(run_command_line(args));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::read_file(err_path)};
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    media_ = dir_ / "media";
    test::write_file(media_ + "/Queen - Bohemian Rhapsody.mp3", "x");
    test::write_file(media_ + "/sub/The Beatles - Let It Be.mp3", "x");
  }
  test::TempDir dir_;
  std::string media_;
};

TEST_F(CommandLine, UsageAndMissingOptions) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"Build"}}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("usage:\n  kolo-indexer prune-cache --out <index-root>\n", 0), 0u);
  }
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"search", "--query", "x", "--index"}, "Error: \"--index is required\"\n"},
      {{"search", "--index", "/nowhere"}, "Error: \"--query is required\"\n"},
      {{"build", "--media-root", "x"}, "Error: \"--out is required\"\n"},
      {{"bench"}, "Error: \"--media-root is required\"\n"},
      {{"prune-cache"}, "Error: \"--out is required\"\n"},
      {{"search", "--index", "/nowhere", "--query", std::string(1025, 'a')},
       "Error: \"index resource admission exceeded\"\n"},
  };
  for (const auto& [args, err] : cases) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, err) << args[0];
  }
  EXPECT_EQ(failure_line("say \"hi\" \\ bye"), "Error: \"say \\\"hi\\\" \\\\ bye\"\n");
}

TEST_F(CommandLine, BuildWritesAGenerationIntoTheDirectoryAndSearchReadsIt) {
  const std::string out = dir_ / "index";
  Outcome r = run({"build", "--media-root", media_, "--media-root", media_ + "/.", "--out", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"name\":\"kolo_indexer_build\",\"tracks\":2,", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("PROGRESS"), std::string::npos);
  r = run({"search", "--index", out, "--query", "Bohemian Rapsody!", "--distance", "+3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  \"query\": \"bohemian rapsody\",\n  \"distance\": 3,\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"ordinal\": 0, \"label\": \"Queen - Bohemian Rhapsody\"}"), std::string::npos) << r.out;
  r = run({"search", "--index", out, "--query", "zzzz", "--distance", "-1"});
  EXPECT_NE(r.out.find("\"distance\": 2,\n  \"loadMs\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"matches\": 0,\n  \"results\": [\n  ],\n"), std::string::npos) << r.out;
}

TEST_F(CommandLine, BuildRefusesABusyDirectoryAndNeedsARoot) {
  const std::string out = dir_ / "index";
  Outcome r = run({"build", "--out", out});
  EXPECT_EQ(r.err, "Error: \"at least one --media-root is required\"\n");
  EXPECT_TRUE(fs::exists(out + "/writer.lock"));
  auto lock = index::acquire_writer_lock(out);
  ASSERT_TRUE(lock);
  r = run({"build", "--media-root", media_, "--out", out});
  EXPECT_EQ(r.err, "Error: \"index writer is busy\"\n");
}

TEST_F(CommandLine, FailedBuildLeavesNoManifestBesideNewFiles) {
  const std::string out = dir_ / "index";
  ASSERT_EQ(run({"build", "--media-root", media_, "--out", out}).status, 0);
  fs::remove(out + "/postings.tsv");
  fs::create_directory(out + "/postings.tsv");  // the next build cannot write it
  EXPECT_EQ(run({"build", "--media-root", media_, "--out", out}).status, 1);
  EXPECT_FALSE(fs::exists(out + "/manifest.json"));
  EXPECT_NE(run({"search", "--index", out, "--query", "queen"}).status, 0);
}

TEST_F(CommandLine, RebuildPublishesAndPrunes) {
  const std::string root = dir_ / "root";
  Outcome r = run({"rebuild", "--out", root});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "FAILED\n");
  EXPECT_EQ(r.err,
            "kolo-indexer: index sweep failed: at least one --media-root is required\n"
            "Error: \"at least one --media-root is required\"\n");
  EXPECT_FALSE(fs::exists(root + "/current.txt"));

  r = run({"rebuild", "--media-root", media_, "--out", root});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("PROGRESS\t{\"percent\":0,\"processed\":0,\"total\":0,\"status\":\"Scanning folder 1 of 1: ", 0), 0u);
  EXPECT_NE(r.out.find("PROGRESS\t{\"percent\":95,\"processed\":2,\"total\":2,\"status\":\"Replacing saved library cache\"}\n"
                       "PROGRESS\t{\"percent\":97,\"processed\":2,\"total\":2,\"status\":\"Removing previous cache files\"}\n"
                       "UPDATED\ttracks=2\t"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.err.rfind("kolo-indexer: published 2 tracks, ", 0), 0u);
  ASSERT_EQ(run({"rebuild", "--media-root", media_, "--out", root}).status, 0);
  int generations = 0;
  for (const auto& entry : fs::directory_iterator(root + "/generations")) generations += entry.is_directory();
  EXPECT_EQ(generations, 1);
  EXPECT_FALSE(fs::exists(root + "/.staging") && !fs::is_empty(root + "/.staging"));
  r = run({"prune-cache", "--out", root});
  EXPECT_EQ(r.out, "Current media cache retained; obsolete generations removed\n");
  EXPECT_EQ(run({"prune-cache", "--out", dir_ / "empty"}).err, "Error: \"missing current generation\"\n");
}

TEST_F(CommandLine, AnInterruptedRebuildLeavesTheCurrentGenerationInUse) {
  const std::string root = dir_ / "root";
  ASSERT_EQ(run({"rebuild", "--media-root", media_, "--out", root}).status, 0);
  // What a build killed halfway leaves behind: a staged directory without manifest.
  test::write_file(root + "/.staging/99/tracks.tsv", "ordinal\tmedia_rel\n");
  Outcome r = run({"search", "--index", root, "--query", "let it be"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"matches\": 1,"), std::string::npos) << r.out;
  ASSERT_EQ(run({"rebuild", "--media-root", media_, "--out", root}).status, 0);
  EXPECT_FALSE(fs::exists(root + "/.staging/99"));
}

TEST_F(CommandLine, BuildsTheGeneratedCorpusAndBenchesIt) {
  const std::string corpus = dir_ / "corpus";
  const std::string command = std::string("python3 ") + KOLO_SOURCE_ROOT + "/scripts/make-media-corpus.py '" +
                              corpus + "' 300 5";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string out = dir_ / "index";
  Outcome r = run({"build", "--media-root", corpus, "--out", out});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string tracks = test::read_file(out + "/tracks.tsv");
  EXPECT_NE(tracks.find(".zip\t\t"), std::string::npos);      // a package is a song without companion
  EXPECT_NE(tracks.find("/song.txt\t\t"), std::string::npos);  // an UltraStar text is a song
  EXPECT_NE(tracks.find(".cdg\t"), std::string::npos);        // companions paired
  r = run({"bench", "--media-root", corpus});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("{\"name\": \"miss\", \"query\": \"zzzz nonexistent karaoke\", \"distance\": 2, "
                       "\"prefixMatches\": 0, \"fuzzyMatches\": 0"),
            std::string::npos)
      << r.out;
}

TEST_F(CommandLine, RebuildOfAnEmptyFolderKeepsAFullIndex) {
  const std::string root = dir_ / "root";
  const std::string empty = dir_ / "mountpoint";
  fs::create_directory(empty);
  // A first build of an empty folder is allowed.
  Outcome r = run({"rebuild", "--media-root", empty, "--out", dir_ / "fresh"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("UPDATED\ttracks=0\t"), std::string::npos);

  ASSERT_EQ(run({"rebuild", "--media-root", media_, "--out", root}).status, 0);
  const std::string before = test::read_file(root + "/current.txt");
  r = run({"rebuild", "--media-root", empty, "--out", root});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "FAILED\n");
  const std::string message = "No songs were found in the media folders; the current index of 2 songs is kept";
  EXPECT_EQ(r.err, "kolo-indexer: index sweep failed: " + message + "\nError: \"" + message + "\"\n");
  EXPECT_EQ(test::read_file(root + "/current.txt"), before);
  EXPECT_TRUE(fs::is_empty(root + "/.staging"));
  r = run({"search", "--index", root, "--query", "let it be"});
  EXPECT_NE(r.out.find("\"matches\": 1,"), std::string::npos) << r.out;
}

TEST_F(CommandLine, FailuresNameThePathTheyConcern) {
  const std::string index = dir_ / "index";
  ASSERT_EQ(run({"build", "--media-root", media_, "--out", index}).status, 0);
  const std::string root = dir_ / "root";
  test::write_file(root + "/current.txt", "generations/123\n");
  const std::string empty_manifest = dir_ / "empty";
  test::write_file(empty_manifest + "/manifest.json", "");
  const std::string damaged = dir_ / "damaged";
  test::write_file(damaged + "/manifest.json", "{\"mediaRoot\": \"/m\",");
  const std::pair<std::string, std::string> cases[] = {
      {dir_ / "typo", dir_ / "typo: No such file or directory"},
      {media_, media_ + "/manifest.json: No such file or directory"},
      {root, root + "/generations/123/manifest.json: No such file or directory"},
      {empty_manifest, empty_manifest + "/manifest.json: the manifest is empty"},
      {damaged, damaged + "/manifest.json: the manifest is not valid JSON (byte 20)"},
  };
  for (const auto& [where, message] : cases) {
    const Outcome r = run({"search", "--index", where, "--query", "queen"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: \"" + message + "\"\n") << where;
  }
  const Outcome r = run({"build", "--media-root", dir_ / "nowhere", "--out", index});
  EXPECT_EQ(r.err, "Error: \"" + (dir_ / "nowhere") + ": No such file or directory\"\n");
}

TEST_F(CommandLine, FailingCommandsLeaveNothingBehind) {
  const std::string typo = dir_ / "typo";
  EXPECT_EQ(run({"prune-cache", "--out", typo}).err, "Error: \"missing current generation\"\n");
  EXPECT_FALSE(fs::exists(typo));
  fs::create_directory(typo);
  EXPECT_EQ(run({"prune-cache", "--out", typo}).status, 1);
  EXPECT_TRUE(fs::is_empty(typo));  // no writer.lock in a folder that holds no index

  const std::string tmp = dir_ / "tmp";
  fs::create_directory(tmp);
  ::setenv("TMPDIR", tmp.c_str(), 1);
  const Outcome r = run({"bench", "--media-root", dir_ / "nowhere"});
  ::unsetenv("TMPDIR");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(CommandLine, UnwritableStandardOutputFailsTheCommand) {
  const std::string index = dir_ / "index";
  ASSERT_EQ(run({"build", "--media-root", media_, "--out", index}).status, 0);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const std::vector<std::string> commands[] = {
      {"search", "--index", index, "--query", "queen"},
      {"rebuild", "--media-root", media_, "--out", dir_ / "root"},
      {"build", "--media-root", media_, "--out", index},
  };
  for (const auto& args : commands) {
    for (const int fd : {full, -1}) {
      const auto [status, err] = run_with_stdout(args, fd, dir_ / "err.txt");
      EXPECT_EQ(status, 1) << args[0] << " " << fd;
      EXPECT_NE(err.find("Error: \"Cannot write stdout\"\n"), std::string::npos) << args[0] << " " << err;
    }
  }
  ::close(full);
  // With standard output closed, no file the rebuild opens receives its lines.
  EXPECT_EQ(test::read_file(dir_ / "root/writer.lock"), "");
}

}  // namespace
}  // namespace kolo::indexer
