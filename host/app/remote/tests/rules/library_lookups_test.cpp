#include "remote/library_lookups.h"

#include "api/kolo_core.h"

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

struct Core {
  Core() : handle(kolo_core_create()) {}
  ~Core() { kolo_core_destroy(handle); }
  kolo_core* handle;
};

TEST(LibraryLookups, SingerByExactNameFirstOfTwins) {
  Core core;
  const int first = kolo_core_add_singer(core.handle, "Ann");
  kolo_core_add_singer(core.handle, "Ann");
  EXPECT_EQ(remoteSingerIdByName(core.handle, "Ann"), first);
  EXPECT_EQ(remoteSingerIdByName(core.handle, "ann"), 0);
  EXPECT_EQ(remoteSingerIdByName(nullptr, "Ann"), 0);
}

TEST(LibraryLookups, FavouriteResolvedByIdElseByPath) {
  Core core;
  const int id = kolo_core_add_song(core.handle, "/media/song.mp3", "Title", "Artist", "mp3");
  ASSERT_GT(id, 0);
  RemoteSingerFavoriteCandidate byPath{id + 99, "/media/song.mp3", "old", "old", 4, 1.7e9, false, "account"};
  const RemoteSingerFavoriteCandidate resolved = resolveRemoteFavoriteCandidate(core.handle, byPath);
  EXPECT_TRUE(resolved.available);
  EXPECT_EQ(resolved.songId, id);
  EXPECT_EQ(resolved.title, "Title");
  EXPECT_EQ(resolved.plays, 4) << "plays and last played stay the candidate's";
  const RemoteSingerFavoriteCandidate missing =
      resolveRemoteFavoriteCandidate(core.handle, {id + 99, "/media/gone.mp3", "T", "A", 0, 0, true, "history"});
  EXPECT_FALSE(missing.available);
  EXPECT_EQ(missing.title, "T");
  EXPECT_FALSE(resolveRemoteFavoriteCandidate(nullptr, {id, {}, {}, {}, 0, 0, true, {}}).available);
  EXPECT_TRUE(remoteSearchCandidates(nullptr, "Title", 5).isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
