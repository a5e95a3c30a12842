#include "dispatch/dispatcher.h"

#include "dispatch/parameters.h"
#include "dispatch/state_reply.h"
#include "history/operator_history.h"
#include "probe/performance_probe.h"
#include "rejection/admission.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace kolo::core {
namespace {

constexpr std::array<std::string_view, 62> kOperationNames = {
    "state", "operations", "add_song", "scan_folder", "replace_library_from_folder", "search",
    "add_singer", "update_singer", "delete_singer", "move_singer_before",
    "enqueue", "enqueue_for_singer", "remove_queued_entry", "move_queued_entry",
    "move_queued_entry_to_top", "move_queued_entry_to_singer_before", "activate_queued_entry",
    "advance", "advance_for_singer", "previous",
    "reset_event", "restore_current", "restore_history_entry", "replay_history_entry",
    "clear_current", "clear_queue", "play", "pause", "stop", "set_music_volume",
    "filler_state", "filler_set_mode", "filler_set_shuffle", "filler_set_volume",
    "filler_set_playlist", "filler_add_track", "filler_remove_track", "filler_move_track",
    "filler_previous_track", "filler_next_track", "filler_play", "filler_pause", "filler_toggle",
    "media_set_folder", "media_rebuild_library", "app_status_message", "app_show_window",
    "app_hide_window", "app_focus_window", "app_open_settings", "app_open_library",
    "app_open_diagnostics", "performance_probe", "app_audience_show",
    "app_audience_toggle_fullscreen", "app_audience_next_display",
    "operator_history_begin", "operator_history_commit", "operator_history_cancel",
    "operator_history_undo", "operator_history_redo", "operator_history_clear"};

struct Command {
  const OperationParameters& p;
  EventState& state;
  OperatorHistory* history;
};

using Handler = OperationResult (*)(const Command&);

// Runs an edit so that it becomes one undo step: nothing runs when no
// transaction can be opened, and an edit that changed nothing is cancelled.
template <typename Step>
bool runInOperatorTransaction(const Command& c, Step&& step) {
  if (c.history == nullptr) return step();
  OperatorHistory& history = *c.history;
  if (!history.begin(c.state)) return false;
  try {
    if (!step()) {
      history.cancel();
      return false;
    }
    if (history.commit(c.state)) return true;
    if (history.transactionOpen()) history.cancel();
    return false;
  } catch (...) {
    if (history.transactionOpen()) history.cancel();
    throw;
  }
}

// A recorded edit that answers with "changed".
template <typename Step>
OperationResult changedEdit(const Command& c, const char* message, Step&& step) {
  return changedReply(runInOperatorTransaction(c, step), message);
}

// A recorded edit that hands out an id.
template <typename Step>
OperationResult idEdit(const Command& c, std::string_view key, const char* added,
                       const char* refused, Step&& step) {
  int32_t id = 0;
  const bool ok = runInOperatorTransaction(c, [&] {
    id = step();
    return id > 0;
  });
  return ok ? idReply(key, id, added) : changedReply(false, refused);
}

int32_t integer(const Command& c, std::string_view name) { return requireIntegerParameter(c.p, name); }

OperationResult operations(const Command&) {
  OperationResult result = okReply("Operations listed");
  JsonWriter json(result.json);
  json.beginObject().key("status").text("ok").key("operations").beginArray();
  for (const std::string_view name : kOperationNames) json.text(name);
  json.endArray().endObject();
  return result;
}

// Library counts stay far below 2^31; a larger one is shown as the largest.
int32_t countValue(uint64_t count) {
  return static_cast<int32_t>(std::min<uint64_t>(count, std::numeric_limits<int32_t>::max()));
}

OperationResult search(const Command& c) {
  const int32_t limit = std::clamp(optionalIntegerParameter(c.p, "limit", 100), 1, 250);
  const std::string query = requireTextParameter(c.p, "query");
  const std::vector<SongRecord> songs = c.state.search(query, static_cast<uint64_t>(limit));
  OperationResult result = okReply("Search completed");
  insertField(result, "count", std::to_string(songs.size()));
  JsonWriter json(result.json);
  json.beginObject().key("status").text("ok").key("count").count(songs.size()).key("results").beginArray();
  for (const SongRecord& song : songs) appendSongRecordJson(json, song);
  json.endArray().endObject();
  return result;
}

OperationResult performanceProbe(const Command& c) {
  PerformanceProbeRequest request;
  request.diagnosticsDirectory = optionalPathParameter(c.p, "diagnosticsDirectory");
  request.targetDirectory = optionalPathParameter(c.p, "targetDirectory");
  request.writeBytes = optionalUnsignedParameter(c.p, "writeBytes", kProbeDefaultWriteBytes);
  request.blockBytes = optionalUnsignedParameter(c.p, "blockBytes", kProbeDefaultBlockBytes);
  request.skipWriteTest = optionalBooleanParameter(c.p, "skipWriteTest", false);
  PerformanceProbeResult probe = runPerformanceProbe(request);
  OperationResult result;
  result.statusCode = probe.statusCode;
  result.status = probe.ok ? "ok" : "error";
  insertField(result, "message", probe.message);
  if (probe.exportedPath) insertField(result, "exportedPath", probe.exportedPath->string());
  result.message = std::move(probe.message);
  result.json = std::move(probe.report);
  return result;
}

OperationResult historyOperation(const Command& c, std::string_view name) {
  OperatorHistory& h = *c.history;
  if (name == "operator_history_begin") return changedReply(h.begin(c.state), "Operator transaction opened");
  if (name == "operator_history_commit") {
    return changedReply(h.commit(c.state), "Operator transaction committed");
  }
  if (name == "operator_history_cancel") {
    h.cancel();
    return changedReply(true, "Operator transaction cancelled");
  }
  if (name == "operator_history_undo") return changedReply(h.undo(c.state), "Undo applied");
  if (name == "operator_history_redo") return changedReply(h.redo(c.state), "Redo applied");
  h.clear();
  return changedReply(true, "Operator history cleared");
}

const std::unordered_map<std::string_view, Handler>& handlers() {
  static const std::unordered_map<std::string_view, Handler> table = {
      {"state", [](const Command& c) { return eventStateJson(c.state, c.history); }},
      {"operations", operations},
      {"add_song",
       [](const Command& c) {
         const std::string format = requireTextParameter(c.p, "format");
         const std::string artist = requireTextParameter(c.p, "artist");
         const std::string title = requireTextParameter(c.p, "title");
         const std::string path = requireTextParameter(c.p, "path");
         const int32_t id = c.state.addSong(path, title, artist, format);
         return id >= 1 ? idReply("songId", id, "Song added") : errorReply(400, "Song was not added");
       }},
      {"scan_folder",
       [](const Command& c) {
         const uint64_t indexed = c.state.scanFolder(requireTextParameter(c.p, "folderPath"));
         return idReply("indexed", countValue(indexed), "Folder scanned");
       }},
      {"replace_library_from_folder",
       [](const Command& c) {
         const uint64_t indexed = c.state.replaceLibraryFromFolder(requireTextParameter(c.p, "folderPath"));
         return idReply("indexed", countValue(indexed), "Library replaced");
       }},
      {"search", search},
      {"add_singer",
       [](const Command& c) {
         return idEdit(c, "singerId", "Singer added", "Singer was not added",
                       [&] { return c.state.addSinger(requireTextParameter(c.p, "name")); });
       }},
      {"update_singer",
       [](const Command& c) {
         return changedEdit(c, "Singer updated", [&] {
           const std::string name = requireTextParameter(c.p, "name");
           return c.state.updateSinger(integer(c, "singerId"), name);
         });
       }},
      {"delete_singer",
       [](const Command& c) {
         return changedEdit(c, "Singer deleted", [&] { return c.state.deleteSinger(integer(c, "singerId")); });
       }},
      {"move_singer_before",
       [](const Command& c) {
         return changedEdit(c, "Singer moved", [&] {
           const int32_t before = optionalIntegerParameter(c.p, "beforeSingerId", 0);
           return c.state.moveSingerBefore(integer(c, "singerId"), before);
         });
       }},
      {"enqueue",
       [](const Command& c) {
         return idEdit(c, "queueId", "Song queued", "Song was not queued", [&] {
           const std::string singer = requireTextParameter(c.p, "singer");
           return c.state.enqueue(integer(c, "songId"), singer);
         });
       }},
      {"enqueue_for_singer",
       [](const Command& c) {
         return idEdit(c, "queueId", "Song queued", "Song was not queued", [&] {
           const int32_t singerId = integer(c, "singerId");
           return c.state.enqueueForSinger(integer(c, "songId"), singerId);
         });
       }},
      {"remove_queued_entry",
       [](const Command& c) {
         return changedEdit(c, "Queue entry removed",
                            [&] { return c.state.removeQueuedEntry(integer(c, "queueEntryId")); });
       }},
      {"move_queued_entry",
       [](const Command& c) {
         return changedEdit(c, "Queue entry moved", [&] {
           const int32_t direction = integer(c, "direction");
           return c.state.moveQueuedEntry(integer(c, "queueEntryId"), direction);
         });
       }},
      {"move_queued_entry_to_top",
       [](const Command& c) {
         return changedEdit(c, "Queue entry moved",
                            [&] { return c.state.moveQueuedEntryToTop(integer(c, "queueEntryId")); });
       }},
      {"move_queued_entry_to_singer_before",
       [](const Command& c) {
         return changedEdit(c, "Queue entry reassigned", [&] {
           const int32_t before = optionalIntegerParameter(c.p, "beforeQueueEntryId", 0);
           const int32_t singerId = integer(c, "singerId");
           return c.state.moveQueuedEntryToSingerBefore(integer(c, "queueEntryId"), singerId, before);
         });
       }},
      {"activate_queued_entry",
       [](const Command& c) {
         return changedReply(c.state.activateQueuedEntry(integer(c, "queueEntryId")), "Queue entry activated");
       }},
      {"advance", [](const Command& c) { return changedReply(c.state.advance(), "Advanced rotation"); }},
      {"advance_for_singer",
       [](const Command& c) {
         return changedReply(c.state.advanceForSinger(integer(c, "singerId")), "Advanced singer");
       }},
      {"previous", [](const Command& c) { return changedReply(c.state.previous(), "Restored previous item"); }},
      {"reset_event",
       [](const Command& c) {
         c.state.resetEvent();
         if (c.history != nullptr) c.history->clear();
         return changedReply(true, "Event reset");
       }},
      {"restore_current",
       [](const Command& c) {
         const int32_t singerId = integer(c, "singerId");
         return changedReply(c.state.restoreCurrent(integer(c, "songId"), singerId), "Current restored");
       }},
      {"restore_history_entry",
       [](const Command& c) {
         const double playedAt = requireNumberParameter(c.p, "playedAt");
         const std::string singer = requireTextParameter(c.p, "singer");
         const int32_t singerId = integer(c, "singerId");
         return changedReply(c.state.restoreHistoryEntry(integer(c, "songId"), singerId, singer, playedAt),
                             "History restored");
       }},
      {"replay_history_entry",
       [](const Command& c) {
         const int32_t singerId = integer(c, "singerId");
         return changedReply(c.state.replayHistoryEntry(integer(c, "historyEntryId"), singerId),
                             "History replayed");
       }},
      {"clear_current",
       [](const Command& c) {
         c.state.clearCurrent();
         return changedReply(true, "Current cleared");
       }},
      {"clear_queue",
       [](const Command& c) {
         c.state.clearQueue();
         return changedReply(true, "Queue cleared");
       }},
      {"play", [](const Command& c) { return changedReply(c.state.play(), "Playback started"); }},
      {"pause",
       [](const Command& c) {
         c.state.pause();
         return changedReply(true, "Playback paused");
       }},
      {"stop",
       [](const Command& c) {
         c.state.stop();
         return changedReply(true, "Playback stopped");
       }},
      {"set_music_volume",
       [](const Command& c) {
         c.state.setMusicVolume(requireNumberParameter(c.p, "value"));
         return changedReply(true, "Music volume set");
       }},
      {"performance_probe", performanceProbe},
  };
  return table;
}

bool admitCommand(const OperationRequest& request) {
  if (!admitText(request.operation, kNameLimit)) return false;
  for (const auto& [name, value] : request.parameters) {
    if (!admitText(name, kNameLimit) || !admitText(value, kValueLimit)) return false;
    if (name.empty()) {
      recordCoreRejection(CoreRejection{kRejectTextParameter, kReasonEmpty, 0, 0, 1, 0, 0});
      return false;
    }
  }
  return true;
}

bool isHistoryOperation(std::string_view name) {
  return name.starts_with("operator_history_") &&
         std::find(kOperationNames.end() - 6, kOperationNames.end(), name) != kOperationNames.end();
}

}  // namespace

std::span<const std::string_view> coreOperationNames() { return kOperationNames; }

OperationResult dispatchCoreCommand(const OperationRequest& request, EventState& state,
                                    OperatorHistory* history) {
  try {
    if (!admitCommand(request)) return errorReply(400, "Invalid command bytes or size");
    const Command command{request.parameters, state, history};
    const std::string_view name = request.operation;
    if (history != nullptr && isHistoryOperation(name)) return historyOperation(command, name);
    const auto& table = handlers();
    const auto it = table.find(name);
    if (it == table.end()) return errorReply(404, "Unknown operation: " + request.operation);
    return it->second(command);
  } catch (const std::exception& error) {
    return errorReply(400, error.what());
  } catch (...) {
    return errorReply(500, "Operation failed");
  }
}

OperationResult runCoreCommand(const OperationRequest& request, EventState& state,
                               OperatorHistory* history) {
  CoreRejectionCollector collector;
  OperationResult result;
  {
    CoreRejectionScope scope(collector);
    result = dispatchCoreCommand(request, state, history);
  }
  result.rejections = collector;
  if (collector.rejected != 0) {
    try {
      attachPrimitiveDiagnostics(result, coreRejectionReportJson(collector));
    } catch (...) {
      result = errorReply(500, "Operation failed");
      result.rejections = collector;
    }
  }
  return result;
}

}  // namespace kolo::core
