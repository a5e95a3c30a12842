#include "input/input_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace kolo::input {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class InputFile : public ::testing::Test {
 protected:
  // A hang must fail the test program, never stall the run.
  void SetUp() override {
    ::alarm(20);
    dir_ = fs::temp_directory_path() / ("kolo-input-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ::alarm(0);
  }

  std::string file(const std::string& name, std::string_view bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string fifo(const std::string& name) {
    const std::string path = (dir_ / name).string();
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }

  fs::path dir_;
};

TEST_F(InputFile, MediaMustBeARegularFile) {
  const std::string missing = (dir_ / "missing.mp3").string();
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {fifo("pipe.mp3"), "not a regular file"},
      {dir_.string(), "not a regular file"},
      {"/dev/null", "not a regular file"},
      {missing, "No such file or directory"},
  };
  for (const auto& c : cases) {
    const auto opened = RegularFile::open(c.path);
    ASSERT_FALSE(opened) << c.path;
    EXPECT_EQ(opened.error(), c.path + ": " + c.error);
  }
}

TEST_F(InputFile, RegularFileReadsRangesUpToItsEnd) {
  auto opened = RegularFile::open(file("song.mp3", "0123456789"));
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(opened->size(), 10u);
  struct Case {
    uint64_t offset;
    size_t count;
    std::string bytes;
  };
  const Case cases[] = {{0, 4, "0123"}, {6, 128, "6789"}, {10, 4, ""}, {40, 4, ""}, {0, 0, ""}};
  for (const auto& c : cases) {
    const auto read = opened->read(c.offset, c.count);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(std::string(read->begin(), read->end()), c.bytes) << c.offset << "+" << c.count;
  }
}

TEST_F(InputFile, StreamReadsAtMostTheCount) {
  const std::string path = file("plan.json", "{\"version\":4}");
  EXPECT_EQ(*read_stream(path, 100), "{\"version\":4}");
  EXPECT_EQ(*read_stream(path, 5), "{\"ver");
  const auto missing = read_stream((dir_ / "none.json").string(), 100);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), (dir_ / "none.json").string() + ": No such file or directory");
  const auto folder = read_stream(dir_.string(), 100);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), dir_.string() + ": Is a directory");
}

TEST_F(InputFile, FifoWithoutAWriterReadsAsEmpty) {
  const auto read = read_stream(fifo("plan.json"), 100);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, "");
}

TEST_F(InputFile, PipeWaitsForAWriterThatIsThere) {
  const std::string path = fifo("plan.json");
  // Hold a reader so the writer's open does not wait, as a shell's pipe has.
  const Descriptor keep(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
  Descriptor writer(::open(path.c_str(), O_WRONLY));
  ASSERT_TRUE(writer);
  std::thread late([&writer] {
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(::write(writer.get(), "{}", 2), 2);
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(::write(writer.get(), "[]", 2), 2);
    writer = Descriptor();
  });
  const auto read = read_stream(path, 100);
  late.join();
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, "{}[]");
}

}  // namespace
}  // namespace kolo::input
