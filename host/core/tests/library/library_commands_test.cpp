#include "event/event_state.h"
#include "library/event_state_image.h"

#include "../media/temp_tree.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace kolo::core;
using kolo::core::test::TempTree;
namespace fs = std::filesystem;

const std::string kMp3("\xFF\xFB\x90\x00 mp3 data", 13);

SongRecord song(std::string path, std::string title = "Title", std::string artist = "Artist") {
  SongRecord r;
  r.path = std::move(path);
  r.title = std::move(title);
  r.artist = std::move(artist);
  r.format = "mp3";
  return r;
}

std::vector<std::string> paths(const EventState& state) {
  std::vector<std::string> out;
  for (const auto& s : state.songs()) out.push_back(s.path);
  return out;
}

TEST(LibraryCommands, ScanningTwiceKeepsIds) {
  TempTree tree;
  tree.write("A - One.mp3", kMp3);
  tree.write("B - Two.mp3", kMp3);
  EventState state;
  EXPECT_EQ(state.scanFolder(tree.root().string()), 2u);
  const std::vector<SongRecord> first(state.songs().begin(), state.songs().end());
  tree.write("C - Three.mp3", kMp3);
  tree.write("B - Two.json", R"({"songTitle":"Two Renamed"})");
  EXPECT_EQ(state.scanFolder(tree.root().string()), 3u);
  ASSERT_EQ(state.songs().size(), 3u);
  EXPECT_EQ(state.songs()[0].id, first[0].id);
  EXPECT_EQ(state.songs()[1].id, first[1].id);
  EXPECT_EQ(state.songs()[1].title, "Two Renamed");
  EXPECT_EQ(state.songs()[2].title, "Three");

  TempTree empty;
  const uint64_t revision = state.queueRevision();
  EXPECT_EQ(state.scanFolder(empty.root().string()), 0u);
  EXPECT_EQ(state.queueRevision(), revision);
  EXPECT_THROW(state.scanFolder((empty.root() / "missing").string()), fs::filesystem_error);
}

TEST(LibraryCommands, ReplacementCarriesTheEventOver) {
  EventState state;
  const int32_t keep = state.upsertSong(song("/m/keep.mp3"));
  const int32_t gone = state.upsertSong(song("/m/gone.mp3"));
  const int32_t current = state.upsertSong(song("/m/current.mp3"));
  const int32_t untitled = state.upsertSong(song("/m/Untitled Song.mp3", ""));
  const int32_t singer = state.addSinger("Ann");
  const int32_t keptEntry = state.enqueueForSinger(keep, singer);
  state.enqueueForSinger(gone, singer);
  const int32_t currentEntry = state.enqueueForSinger(current, singer);
  ASSERT_TRUE(state.activateQueuedEntry(currentEntry));
  ASSERT_TRUE(state.play());
  ASSERT_TRUE(state.appendHistoryRecord(*state.findSong(gone), singer, "Ann", 100));
  ASSERT_TRUE(state.appendHistoryRecord(*state.findSong(untitled), singer, "Ann", 200));

  std::vector<SongRecord> replacement = {song("/m/new.mp3"), song("/m/keep.mp3", "New Title")};
  state.replaceLibrary(replacement);

  EXPECT_EQ(paths(state), (std::vector<std::string>{"/m/new.mp3", "/m/keep.mp3"}));
  EXPECT_EQ(state.findSongByPath("/m/keep.mp3")->id, keep);
  EXPECT_GT(state.findSongByPath("/m/new.mp3")->id, untitled);
  ASSERT_EQ(state.queue().size(), 1u);
  EXPECT_EQ(state.queue()[0].id, keptEntry);
  EXPECT_EQ(state.queue()[0].song.title, "New Title");
  EXPECT_FALSE(state.current());
  EXPECT_EQ(state.playbackState().status, kStopped);
  ASSERT_EQ(state.history().size(), 2u);
  EXPECT_EQ(state.history()[0].song.id, 0);
  EXPECT_EQ(state.history()[0].song.title, "Title");
  // A played song with an empty title whose file left the library must not
  // block the replacement: it shows its file name.
  EXPECT_EQ(state.history()[1].song.id, 0);
  EXPECT_EQ(state.history()[1].song.title, "Untitled Song");

  // A song that left and returns gets a new id.
  state.replaceLibrary({song("/m/gone.mp3")});
  EXPECT_GT(state.findSongByPath("/m/gone.mp3")->id, current);
}

TEST(LibraryCommands, InstallRules) {
  EventState state;
  const int32_t a = state.upsertSong(song("/m/a.mp3"));
  ASSERT_TRUE(state.installLibrary({song("/m/b.mp3", "First"), song(""), song("/m/a.mp3"), song("/m/b.mp3", "Later")}));
  ASSERT_EQ(state.songs().size(), 2u);
  EXPECT_EQ(state.songs()[0].path, "/m/b.mp3");
  EXPECT_EQ(state.songs()[0].title, "Later");
  EXPECT_EQ(state.songs()[1].id, a);
  const int32_t b = state.songs()[0].id;

  state.raiseIdCounters(IdCounters{std::numeric_limits<int32_t>::max(), 1, 1, 1});
  EXPECT_EQ(state.addSong("/m/c.mp3", "Title", "", ""), 0);
  EXPECT_THROW(state.replaceLibrary({song("/m/c.mp3")}), std::overflow_error);
  EXPECT_EQ(state.songs().size(), 2u);
  EXPECT_EQ(state.findSongByPath("/m/b.mp3")->id, b);
  // Known paths still install.
  EXPECT_NO_THROW(state.replaceLibrary({song("/m/a.mp3")}));
}

TEST(LibraryCommands, ArchiveIdentityOfAnEntryIsKept) {
  EventState state;
  auto identity = [](const char* audio) {
    return std::make_shared<const KaraokeZipIdentity>(
        KaraokeZipIdentity{ArchiveMember{audio, 1, 10}, ArchiveMember{"s.cdg", 2, 20}});
  };
  SongRecord pkg = song("/m/s.zip");
  pkg.archiveIdentity = identity("old.mp3");
  const int32_t id = state.upsertSong(pkg);
  SongRecord other = song("/m/t.zip");
  other.archiveIdentity = identity("t.mp3");
  const int32_t otherId = state.upsertSong(other);
  const int32_t singer = state.addSinger("Bo");
  state.enqueueForSinger(id, singer);
  state.enqueueForSinger(otherId, singer);
  ASSERT_TRUE(state.setQueueEntryArchiveIdentity(state.queue()[0].id, identity("own.mp3")));
  ASSERT_EQ(state.queue()[0].song.archiveIdentity->audio.name, "own.mp3");

  pkg.archiveIdentity = identity("new.mp3");
  other.archiveIdentity = identity("t2.mp3");
  state.replaceLibrary({pkg, other});
  EXPECT_EQ(state.queue()[0].song.archiveIdentity->audio.name, "own.mp3");
  EXPECT_EQ(state.queue()[1].song.archiveIdentity->audio.name, "t.mp3");
}

TEST(LibraryCommands, ApplyStateRefusesBrokenImagesWhole) {
  EventState state;
  const int32_t songId = state.upsertSong(song("/m/a.mp3"));
  const int32_t singer = state.addSinger("Cy");
  state.enqueueForSinger(songId, singer);
  const EventStateImage good = state.captureState();

  struct Case {
    const char* what;
    void (*breakIt)(EventStateImage&);
  } cases[] = {
      {"playing without a current entry", [](EventStateImage& i) { i.playbackStatus = kPlaying; }},
      {"blank singer name", [](EventStateImage& i) { i.singers[0].name = " \x01 "; }},
      {"singer id at its counter", [](EventStateImage& i) { i.nextSingerId = i.singers[0].id; }},
      {"queue id at its counter", [](EventStateImage& i) { i.nextQueueEntryId = i.queue[0].id; }},
      {"unknown owner", [](EventStateImage& i) { i.queue[0].singerId = 99; }},
      {"song not in the library", [](EventStateImage& i) { i.queue[0].song = song("/m/none.mp3"); }},
      {"volume not finite", [](EventStateImage& i) { i.musicVolume = std::numeric_limits<double>::quiet_NaN(); }},
  };
  for (const Case& c : cases) {
    EventStateImage image = good;
    c.breakIt(image);
    EXPECT_FALSE(state.applyState(std::move(image))) << c.what;
    EXPECT_EQ(state.queue().size(), 1u) << c.what;
    EXPECT_EQ(state.singers()[0].name, "Cy") << c.what;
  }
  EventStateImage loud = good;
  loud.musicVolume = 3;
  loud.singers[0].name = "  Cy Renamed\t";
  EXPECT_TRUE(state.applyState(std::move(loud)));
  EXPECT_EQ(state.playbackState().musicVolume, 1.0);
  EXPECT_EQ(state.singers()[0].name, "Cy Renamed");
  EXPECT_EQ(state.queue()[0].singerName, "Cy Renamed");
}

TEST(LibraryCommands, AddSongAndSearch) {
  TempTree tree;
  const auto file = tree.write("Artist - Title.mp3", kMp3);
  tree.write("Artist - Title.cdg", std::string("\x09\x01", 2) + std::string(22, '\0'));
  EventState state;
  EXPECT_EQ(state.addSong("", "T", "", ""), 0);
  const int32_t id = state.addSong(file.string(), "", "ignored", "");
  ASSERT_NE(id, 0);
  EXPECT_EQ(state.findSong(id)->artist, "Artist");
  EXPECT_EQ(state.findSong(id)->cdgPath, fs::canonical(tree.root() / "Artist - Title.cdg").string());
  EXPECT_EQ(state.addSong(file.string(), " Own\tTitle ", "Own", "karaoke"), id);
  EXPECT_EQ(state.findSong(id)->title, "Own Title");
  EXPECT_EQ(state.findSong(id)->format, "karaoke");
  EXPECT_EQ(state.search("artist TITLE", 0).size(), 1u);
  EXPECT_EQ(state.search("own", 0).size(), 0u);  // the file name is searched, not the title
}

}  // namespace
