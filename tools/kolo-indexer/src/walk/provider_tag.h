// The karaoke provider code a media file's own tag names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kolo::indexer {

struct ProviderTag {
  enum Kind { Absent, Code, Refused } kind = Absent;
  std::string code;  // for Code
};

// The tag library's inspection report (JSON text) of an open file, or nullopt.
using MediaInspector = std::function<std::optional<std::string>(int fd)>;

// Never fails: unreadable files and unusable reports give Absent.
ProviderTag read_provider_tag(const std::string& path, const MediaInspector& inspect);

// The read-only stream callback handed to the tag library over an open file
// (the context points at the file descriptor).
int64_t file_stream_callback(void* context, int32_t operation, int64_t offset, uint8_t* buffer,
                             int64_t length_or_whence);

// Provider outcome of an inspection report's "custom" fields.
ProviderTag provider_from_report(const std::string& report);

}  // namespace kolo::indexer
