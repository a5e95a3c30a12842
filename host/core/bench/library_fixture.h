// A synthetic song library of file names built from a small vocabulary.
#pragma once

#include "event/records.h"

#include <string>
#include <vector>

namespace kolo::core::bench {

inline std::vector<SongRecord> syntheticLibrary(size_t count) {
  static const char* const kWords[] = {
      "love",  "night", "blue",  "train", "heart", "baby",  "dance", "rain",  "fire",  "river",
      "home",  "road",  "dream", "light", "summer", "angel", "wild",  "gold",  "city",  "moon",
      "star",  "girl",  "boy",   "time",  "world", "sweet", "crazy", "lonely", "sky",  "song"};
  constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];
  std::vector<SongRecord> songs(count);
  uint64_t seed = 88172645463325252ull;
  auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (size_t i = 0; i < count; ++i) {
    SongRecord& song = songs[i];
    song.id = static_cast<int32_t>(i + 1);
    const std::string artist = std::string(kWords[next() % kWordCount]) + " " + kWords[next() % kWordCount] + "s";
    song.title = std::string(kWords[next() % kWordCount]) + " " + kWords[next() % kWordCount] + " " +
                 kWords[next() % kWordCount];
    song.artist = artist;
    song.format = "mp3";
    song.path = "/music/" + artist + "/" + artist + " - " + song.title + " " + std::to_string(i % 500) + ".mp3";
  }
  return songs;
}

}  // namespace kolo::core::bench
