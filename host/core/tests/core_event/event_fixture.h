// A small event: three library songs and helpers to read the queue as text.
#pragma once

#include "event/event_state.h"

#include <string>
#include <vector>

namespace kolo::core::testing {

inline SongRecord song(std::string path, std::string title = "Title", std::string provider = "") {
  SongRecord s;
  s.path = std::move(path);
  s.title = std::move(title);
  s.artist = "Artist";
  s.format = "mp3";
  s.karaokeProvider = std::move(provider);
  return s;
}

struct SmallEvent {
  EventState state;
  int32_t songA = state.upsertSong(song("/m/a.mp3", "A"));
  int32_t songB = state.upsertSong(song("/m/b.mp3", "B"));
  int32_t songZip = state.upsertSong(song("/m/c.zip", "C"));

  // Queue as "<singer name><song title>" per entry, e.g. "AnnA BobB".
  std::string queueText() const {
    std::string out;
    for (const QueueEntry& e : state.queue()) {
      if (!out.empty()) out += ' ';
      out += e.singerName + e.song.title;
    }
    return out;
  }
  std::vector<int32_t> queueIds() const {
    std::vector<int32_t> ids;
    for (const QueueEntry& e : state.queue()) ids.push_back(e.id);
    return ids;
  }
  std::vector<int32_t> singerIds() const {
    std::vector<int32_t> ids;
    for (const SingerRecord& s : state.singers()) ids.push_back(s.id);
    return ids;
  }
};

}  // namespace kolo::core::testing
