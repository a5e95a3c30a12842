// A generation file mapped read-only after the admission checks of its reader.
#pragma once

#include "index/admission.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kolo::index {

class MappedFile {
 public:
  // Maps the whole file; refused like `open_admitted_file` (a link, a folder,
  // more than `limit` bytes).
  static Result<std::shared_ptr<const MappedFile>> map(const std::string& path, uint64_t limit);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> bytes() const { return {static_cast<const uint8_t*>(data_), size_}; }
  std::string_view text() const { return {static_cast<const char*>(data_), size_}; }

 private:
  MappedFile(const void* data, size_t size) : data_(data), size_(size) {}
  const void* data_;
  size_t size_;
};

// Calls `line` with each line of the text without its line end (one LF, then
// one CR), refusing a line longer than `max_line`; stops at the first failure.
template <class Line>
Done for_each_line(std::string_view text, size_t max_line, Line&& line) {
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    std::string_view current = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    if (current.size() > max_line) return admission_exceeded();
    KOLO_TRY(line(current));
  }
  return done();
}

}  // namespace kolo::index
