#include "media/ultrastar_audio.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::core;
using kolo::core::test::TempTree;
namespace fs = std::filesystem;

std::string song(const std::string& audio) {
  return "#TITLE:T\n#ARTIST:A\n#MP3:" + audio + "\n#BPM:300\n: 0 4 60 La\nE\n";
}

std::string resolveError(const fs::path& text, const CancellationQuery& cancel = {}) {
  try {
    resolveUltraStarAudio(text, cancel);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return {};
}

TEST(UltraStarAudio, ResolvesInsideTheSongFolder) {
  TempTree tree;
  tree.write("s/sub/a.mp3", "audio");
  for (const char* reference : {"sub/a.mp3", "sub\\a.mp3", "./sub/a.mp3"}) {
    const auto text = tree.write("s/song.txt", song(reference));
    const auto prepared = resolveUltraStarAudio(text, {});
    EXPECT_EQ(prepared.audioPath, fs::canonical(tree.root() / "s/sub/a.mp3")) << reference;
    EXPECT_EQ(prepared.text, song(reference));
    EXPECT_EQ(prepared.song.audioReference, reference);
  }
}

TEST(UltraStarAudio, Refusals) {
  TempTree tree;
  tree.write("other/x.mp3", "audio");
  tree.write("s/upper.MP3", "audio");
  tree.write("s/a.aac", "audio");
  tree.write("s/empty.mp3", "");
  tree.write("real/a.mp3", "audio");
  fs::create_directories(tree.root() / "s/folder.mp3");
  tree.link("s/linked", tree.root() / "real");
  tree.fifo("s/pipe.mp3");
  struct Case {
    std::string reference;
    const char* error;
  } cases[] = {
      {"upper.MP3", ""},
      // The parser already refuses climbing and rooted references.
      {"../other/x.mp3", "UltraStar audio escapes asset root"},
      {(tree.root() / "other/x.mp3").string(), "UltraStar audio must be relative"},
      {"linked/a.mp3", "UltraStar audio cannot traverse symlinks"},
      {"a.aac", "Unsupported UltraStar audio reference"},
      {"empty.mp3", "UltraStar audio exceeds preload bounds"},
      {"folder.mp3", "UltraStar audio is missing"},
      {"missing/none.mp3", "UltraStar audio is missing"},
      {"pipe.mp3", "UltraStar audio is missing"},
  };
  for (const Case& c : cases) {
    const auto text = tree.write("s/song.txt", song(c.reference));
    EXPECT_EQ(resolveError(text), c.error) << c.reference;
  }
}

TEST(UltraStarAudio, SongTextLimitsAndKinds) {
  TempTree tree;
  tree.write("a.mp3", "audio");
  std::string text = song("a.mp3");
  text += std::string(262144 - text.size(), '\n');
  EXPECT_EQ(resolveError(tree.write("exact.txt", text)), "");
  EXPECT_EQ(resolveError(tree.write("over.txt", text + "\n")), "UltraStar exceeds text limit");
  EXPECT_EQ(resolveError(tree.link("link.txt", tree.root() / "exact.txt")), "UltraStar must be a regular file");
  EXPECT_EQ(resolveError(tree.fifo("pipe.txt")), "UltraStar must be a regular file");
  EXPECT_EQ(resolveError(tree.root() / "none.txt"), "UltraStar must be a regular file");
  EXPECT_EQ(resolveError(tree.root() / "exact.txt", [] { return true; }), "UltraStar preparation cancelled");
  int calls = 0;
  EXPECT_EQ(resolveError(tree.root() / "exact.txt", [&] { return ++calls > 3; }), "UltraStar preparation cancelled");
}

}  // namespace
