// The karaoke provider code a media file's own tag names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolo::indexer {

struct ProviderTag {
  enum Kind { Absent, Code, Refused } kind = Absent;
  std::string code;  // for Code
};

// Never fails: unreadable files and unusable reports give Absent.
ProviderTag read_provider_tag(const std::string& path);

// The read-only stream callback handed to the tag library over an open file
// (the context points at the file descriptor).
int64_t file_stream_callback(void* context, uint32_t operation, int64_t offset, uint8_t* buffer,
                             int64_t length_or_whence);

// Provider outcome of an inspection report's "custom" fields.
ProviderTag provider_from_report(const std::string& report);

}  // namespace kolo::indexer
