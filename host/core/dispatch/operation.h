// A core command (an operation name with named text parameters) and its reply.
#pragma once

#include "event/records.h"
#include "reply/json_writer.h"
#include "rejection/rejection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kolo::core {

using OperationParameters = std::unordered_map<std::string, std::string>;

struct OperationRequest {
  std::string operation;
  OperationParameters parameters;
};

struct OperationResult {
  int32_t statusCode = 200;
  std::string status = "ok";
  std::string message;
  std::unordered_map<std::string, std::string> fields;  // the first value of a key stays
  std::string json;
  CoreRejectionCollector rejections;
};

// Adds a field unless the key is already there.
void insertField(OperationResult& result, std::string key, std::string value);

// 200, "ok", the message; the caller writes the JSON itself.
OperationResult okReply(std::string message);
// {"status":"ok","changed":true|false[,"message":..]}
OperationResult changedReply(bool changed, std::string message);
// {"status":"ok","<key>":value[,"message":..]}
OperationResult idReply(std::string_view key, int32_t value, std::string message);
// {"status":"error","message":..}
OperationResult errorReply(int32_t statusCode, std::string message);

// {"status":"error","message":"..."}
std::string errorReplyJson(std::string_view message);

// Appends {"id":..,"path":..,"title":..,"artist":..,"format":..,
// "karaokeProvider":..,"cdgPath":..}.
void appendSongRecordJson(JsonWriter& json, const SongRecord& song);

// Puts the report into "primitiveDiagnostics": as a field and, when the reply
// text is an object, as its last member.
void attachPrimitiveDiagnostics(OperationResult& result, const std::string& report);

}  // namespace kolo::core
