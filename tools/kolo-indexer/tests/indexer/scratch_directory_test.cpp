#include "indexer/scratch_directory.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace kolo::indexer {
namespace {

namespace fs = std::filesystem;

TEST(ScratchDirectory, RemovedWhenDropped) {
  test::TempDir dir;
  std::string path;
  {
    auto scratch = ScratchDirectory::create(dir / "bench-");
    ASSERT_TRUE(scratch) << scratch.error();
    path = (*scratch)->path();
    test::write_file(path + "/sub/file", "x");
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(ScratchDirectory::create(dir / "missing/bench-").error().rfind(dir / "missing/bench-", 0), 0u);
}

TEST(ScratchDirectory, RemovedWhenTheProcessIsInterrupted) {
  test::TempDir dir;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
      auto scratch = ScratchDirectory::create(dir / "bench-");
      if (!scratch) std::_Exit(3);
      test::write_file((*scratch)->path() + "/file", "x");
      ::kill(::getpid(), signal);
      for (;;) ::pause();
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(fs::is_empty(dir.path())) << signal;
  }
}

}  // namespace
}  // namespace kolo::indexer
