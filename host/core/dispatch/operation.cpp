#include "dispatch/operation.h"


namespace kolo::core {

void insertField(OperationResult& result, std::string key, std::string value) {
  result.fields.try_emplace(std::move(key), std::move(value));
}

OperationResult okReply(std::string message) {
  OperationResult result;
  if (!message.empty()) insertField(result, "message", message);
  result.message = std::move(message);
  return result;
}

OperationResult changedReply(bool changed, std::string message) {
  OperationResult result = okReply(std::move(message));
  insertField(result, "changed", changed ? "true" : "false");
  JsonWriter json(result.json);
  json.beginObject().key("status").text("ok").key("changed").boolean(changed);
  if (!result.message.empty()) json.key("message").text(result.message);
  json.endObject();
  return result;
}

OperationResult idReply(std::string_view key, int32_t value, std::string message) {
  OperationResult result = okReply(std::move(message));
  insertField(result, std::string(key), std::to_string(value));
  JsonWriter json(result.json);
  json.beginObject().key("status").text("ok").escapedKey(key).integer(value);
  if (!result.message.empty()) json.key("message").text(result.message);
  json.endObject();
  return result;
}

OperationResult errorReply(int32_t statusCode, std::string message) {
  OperationResult result;
  result.statusCode = statusCode;
  result.status = "error";
  insertField(result, "message", message);
  result.json = errorReplyJson(message);
  result.message = std::move(message);
  return result;
}

std::string errorReplyJson(std::string_view message) {
  std::string out;
  JsonWriter(out).beginObject().key("status").text("error").key("message").text(message).endObject();
  return out;
}

void appendSongRecordJson(JsonWriter& json, const SongRecord& song) {
  json.beginObject();
  json.key("id").integer(song.id);
  json.key("path").text(song.path);
  json.key("title").text(song.title);
  json.key("artist").text(song.artist);
  json.key("format").text(song.format);
  json.key("karaokeProvider").text(song.karaokeProvider);
  json.key("cdgPath").text(song.cdgPath);
  json.endObject();
}

void attachPrimitiveDiagnostics(OperationResult& result, const std::string& report) {
  insertField(result, "primitiveDiagnostics", report);
  if (result.json.empty() || result.json.back() != '}') return;
  result.json.insert(result.json.size() - 1, ",\"primitiveDiagnostics\":" + report);
}

}  // namespace kolo::core
