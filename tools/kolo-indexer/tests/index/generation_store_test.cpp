#include "index/generation_store.h"

#include "index/open_generation.h"
#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kolo::index {
namespace {

namespace fs = std::filesystem;

// Stages and publishes one generation with a single song.
std::string publish(const WriterLock& lock, const std::string& name) {
  auto staging = begin_staging(lock, name);
  EXPECT_TRUE(staging) << staging.error();
  test::make_generation(*staging, {test::song("/m/" + name + ".mp3", "", "Song " + name)});
  auto published = publish_generation(lock, *staging, name);
  EXPECT_TRUE(published) << published.error();
  return published ? *published : "";
}

TEST(GenerationStore, CurrentPointerForms) {
  test::TempDir root;
  EXPECT_EQ(*read_current_pointer(root.path()), root.path());
  const std::pair<const char*, bool> cases[] = {
      {"generations/0042\r\n", true}, {"  generations/7", true},
      {"generations/", false},        {"generations/12/", false},
      {"GENERATIONS/12", false},      {"generations/1a", false},
      {"generation/12", false},
  };
  for (const auto& [text, valid] : cases) {
    test::write_file(root / "current.txt", text);
    auto dir = read_current_pointer(root.path());
    if (valid) {
      EXPECT_TRUE(dir) << text;
    } else {
      EXPECT_EQ(dir.error(), "invalid current index pointer") << text;
    }
  }
  test::write_file(root / "current.txt", "generations/0042\r\n");
  EXPECT_EQ(*read_current_pointer(root.path()), root / "generations/0042");
  test::write_file(root / "current.txt", std::string(4097, ' '));
  EXPECT_EQ(read_current_pointer(root.path()).error(), kAdmissionMessage);
}

TEST(GenerationStore, WriterLockExcludesASecondWriterUntilDropped) {
  test::TempDir dir;
  const std::string root = dir / "new/root";
  {
    auto first = acquire_writer_lock(root);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(acquire_writer_lock(root).error(), "index writer is busy");
  }
  EXPECT_TRUE(acquire_writer_lock(root));
  EXPECT_TRUE(fs::exists(root + "/writer.lock"));
}

TEST(GenerationStore, PublishSwitchesPointerAndPruneKeepsOnlyCurrent) {
  test::TempDir root;
  auto lock = acquire_writer_lock(root.path());
  ASSERT_TRUE(lock);
  EXPECT_EQ(prune_generations(*lock).error(), "missing current generation");
  publish(*lock, "100");
  publish(*lock, "200");
  EXPECT_EQ(test::read_file(root / "current.txt"), "generations/200\n");
  auto opened = open_index(root.path());
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)->songs[0].media_path, "/m/200.mp3");

  fs::create_directories(root / "generations/12ab");
  test::write_file(root / "generations/notes", "x");
  fs::create_directories(root / "elsewhere/keep");
  fs::create_directory_symlink(root / "elsewhere", root / "generations/300");
  fs::create_directories(root / ".staging/55");
  test::write_file(root / "current.txt.tmp", "junk");
  ASSERT_TRUE(prune_generations(*lock));
  EXPECT_FALSE(fs::exists(root / "generations/100"));
  EXPECT_TRUE(fs::exists(root / "generations/200"));
  EXPECT_TRUE(fs::exists(root / "generations/12ab"));
  EXPECT_TRUE(fs::exists(root / "generations/notes"));
  EXPECT_TRUE(fs::is_symlink(root / "generations/300"));
  EXPECT_TRUE(fs::exists(root / "elsewhere/keep"));
  EXPECT_FALSE(fs::exists(root / ".staging/55"));
  EXPECT_FALSE(fs::exists(root / "current.txt.tmp"));
}

TEST(GenerationStore, PublishRefusesAnExistingGenerationAndBadPaths) {
  test::TempDir root;
  auto lock = acquire_writer_lock(root.path());
  ASSERT_TRUE(lock);
  fs::create_directories(root / "generations/7");  // empty: rename would replace it
  auto staging = begin_staging(*lock, "7");
  ASSERT_TRUE(staging);
  test::make_generation(*staging, {});
  EXPECT_EQ(publish_generation(*lock, *staging, "7").error(), "generation already exists");
  EXPECT_TRUE(fs::exists(*staging + "/manifest.json"));
  EXPECT_EQ(publish_generation(*lock, *staging, "8").error(), "invalid staging path");
  EXPECT_EQ(publish_generation(*lock, *staging, "").error(), "invalid staging path");
  EXPECT_TRUE(publish_generation(*lock, root / ".staging/./7", "7").error() == "generation already exists");
  EXPECT_EQ(begin_staging(*lock, "").error(), "invalid generation name");
  EXPECT_EQ(begin_staging(*lock, "1 2").error(), "invalid generation name");
}

TEST(GenerationStore, FailedPointerWriteKeepsThePreviousGeneration) {
  test::TempDir root;
  auto lock = acquire_writer_lock(root.path());
  ASSERT_TRUE(lock);
  publish(*lock, "1");
  auto staging = begin_staging(*lock, "2");
  ASSERT_TRUE(staging);
  test::make_generation(*staging, {});
  fs::create_directories(root / "current.txt.tmp/blocker");  // the pointer cannot be written
  EXPECT_FALSE(publish_generation(*lock, *staging, "2"));
  EXPECT_EQ(test::read_file(root / "current.txt"), "generations/1\n");
  EXPECT_FALSE(fs::exists(root / "generations/2"));
}

TEST(GenerationStore, UnopenableStagingIsNotPublished) {
  test::TempDir root;
  auto lock = acquire_writer_lock(root.path());
  ASSERT_TRUE(lock);
  auto staging = begin_staging(*lock, "5");
  ASSERT_TRUE(staging);
  EXPECT_FALSE(publish_generation(*lock, *staging, "5"));
  EXPECT_FALSE(fs::exists(root / "generations/5"));
  EXPECT_FALSE(fs::exists(root / "current.txt"));
}

}  // namespace
}  // namespace kolo::index
