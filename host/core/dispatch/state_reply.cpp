#include "dispatch/state_reply.h"

#include "history/operator_history.h"

#include <algorithm>

namespace kolo::core {
namespace {

// An entry's members; the history entry adds its play time before the song.
template <typename Entry>
void appendEntry(std::string& out, JsonWriter& json, const Entry& entry) {
  json.beginObject();
  json.key("id").integer(entry.id);
  json.key("singerId").integer(entry.singerId);
  json.key("singer").text(entry.singerName);
  if constexpr (std::is_same_v<Entry, HistoryEntry>) json.key("playedAt").roundTrip(entry.playedAt);
  json.key("song");
  appendSongRecordJson(json, entry.song);
  appendPartnersJson(out, entry.partnerIds, entry.partnerNames);
  json.endObject();
}

template <typename List, typename Append>
void appendList(JsonWriter& json, const List& list, Append append) {
  json.beginArray();
  const size_t count = std::min(list.size(), kStateListLimit);
  for (size_t i = 0; i < count; ++i) append(list[i]);
  json.endArray();
}

}  // namespace

std::string_view playbackStatusName(uint32_t status) {
  switch (status) {
    case kStopped: return "stopped";
    case kPlaying: return "playing";
    case kPaused: return "paused";
    default: return "unknown";
  }
}

OperationResult eventStateJson(const EventState& state, const OperatorHistory* history) {
  OperationResult result = okReply("State captured");
  const PlaybackState playback = state.playbackState();
  const std::string_view statusName = playbackStatusName(playback.status);
  insertField(result, "songCount", std::to_string(state.songs().size()));
  insertField(result, "singerCount", std::to_string(state.singers().size()));
  insertField(result, "queueCount", std::to_string(state.queue().size()));
  insertField(result, "historyCount", std::to_string(state.history().size()));
  insertField(result, "playbackStatus", std::string(statusName));
  if (history != nullptr) {
    insertField(result, "undoCount", std::to_string(history->undoCount()));
    insertField(result, "redoCount", std::to_string(history->redoCount()));
  }

  std::string& out = result.json;
  out.reserve(256 + 64 * std::min(state.singers().size(), kStateListLimit) +
              320 * (std::min(state.queue().size(), kStateListLimit) +
                     std::min(state.history().size(), kStateListLimit)));
  JsonWriter json(out);
  json.beginObject();
  json.key("status").text("ok");
  json.key("playback").beginObject();
  json.key("status").text(statusName);
  json.key("musicVolume").general(playback.musicVolume);
  json.endObject();
  json.key("library").beginObject().key("songCount").count(state.songs().size()).endObject();
  json.key("singers");
  appendList(json, state.singers(), [&](const SingerRecord& singer) {
    json.beginObject().key("id").integer(singer.id).key("name").text(singer.name).endObject();
  });
  json.key("queue");
  appendList(json, state.queue(), [&](const QueueEntry& entry) { appendEntry(out, json, entry); });
  json.key("current");
  if (state.current()) {
    appendEntry(out, json, *state.current());
  } else {
    json.null();
  }
  json.key("history");
  appendList(json, state.history(), [&](const HistoryEntry& entry) { appendEntry(out, json, entry); });
  json.key("truncated").beginObject();
  json.key("singers").boolean(state.singers().size() > kStateListLimit);
  json.key("queue").boolean(state.queue().size() > kStateListLimit);
  json.key("history").boolean(state.history().size() > kStateListLimit);
  json.endObject();
  if (history != nullptr) {
    json.key("operatorHistory").beginObject();
    json.key("undoCount").count(history->undoCount());
    json.key("redoCount").count(history->redoCount());
    json.key("transactionOpen").boolean(history->transactionOpen());
    json.key("deltaBytes").count(history->deltaBytes());
    json.key("residentBytes").count(history->residentBytes());
    json.endObject();
  }
  json.endObject();
  return result;
}

}  // namespace kolo::core
