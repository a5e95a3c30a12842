// Files the index writes, each synchronised to disk before it counts as written.
#pragma once

#include "index/admission.h"

#include <string>
#include <string_view>

namespace kolo::index {

// A file written through an 8192-byte buffer; any write error is kept.
class BufferedWriter {
 public:
  static Result<BufferedWriter> create(const std::string& path);
  Done write(std::string_view bytes);
  // Writes what is buffered and synchronises the file to disk.
  Done finish();

 private:
  BufferedWriter(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
  Done flush();
  UniqueFd fd_;
  std::string path_;
  std::string buffer_;
};

// Creates or truncates the file, writes the bytes and synchronises it.
Done write_whole_file(const std::string& path, std::string_view bytes);

// Makes the directory's entries (files created, renamed or removed) durable.
Done sync_directory(const std::string& path);

}  // namespace kolo::index
