// Runs the media request entry over an in-memory file and decodes its reply.
#pragma once

#include "json/json.h"
#include "media/media_request.h"
#include "support/memory_host.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kolo::testing {

struct Reply {
  int calls = 0;
  std::string text;
  json::Value json;
  bool ok() const { return json.is_object() && json.value("ok", false); }
  std::string error() const { return json.is_object() ? json.value("error", "") : ""; }
};

inline void collect(const uint8_t* reply, uint64_t length, const uint8_t* extra,
                    uint64_t extra_length, void* context) {
  auto* out = static_cast<Reply*>(context);
  ++out->calls;
  out->text.assign(reinterpret_cast<const char*>(reply), length);
  if (extra || extra_length) out->text = "unexpected extra range";
}

inline Reply run_request(MemoryHost& host, const std::string* request) {
  Reply reply;
  kolo_media_request(&MemoryHost::callback, &host,
                     request ? reinterpret_cast<const uint8_t*>(request->data()) : nullptr,
                     request ? request->size() : 0, &collect, &reply);
  reply.json = json::Value::parse(reply.text);
  return reply;
}

inline Reply inspect(MemoryHost& host) { return run_request(host, nullptr); }

inline Reply edit(MemoryHost& host, const json::Value& document) {
  const std::string text = json::dump_compact(document);
  return run_request(host, &text);
}

inline std::vector<uint8_t> fixture(const std::string& name) {
  return read_file(std::string(KOLO_TEST_DATA_DIR) + "/media/data/" + name);
}

// True when the audio decoder still reads the whole file without an error.
inline bool decodes_cleanly(const std::vector<uint8_t>& bytes, const std::string& suffix) {
  char path[] = "/tmp/kolo-media-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  close(fd);
  const std::string file = std::string(path) + suffix;
  write_file(file, bytes);
  const std::string command =
      "ffmpeg -nostdin -v error -i '" + file + "' -f null - > '" + file + ".log' 2>&1";
  const int status = std::system(command.c_str());
  const auto log = read_file(file + ".log");
  std::remove(file.c_str());
  std::remove((file + ".log").c_str());
  std::remove(path);
  return status == 0 && log.empty();
}

}  // namespace kolo::testing
