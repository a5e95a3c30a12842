// Files the index writes, each synchronised to disk before it counts as written.
#pragma once

#include "index/admission.h"

#include <string>
#include <string_view>

namespace kolo::index {

// A file written through an 8192-byte buffer into "<path>.tmp", which replaces
// the file only when finished: a reader that has the old file mapped keeps it
// whole. Any write error is kept; an unfinished temporary file is removed.
class BufferedWriter {
 public:
  static Result<BufferedWriter> create(const std::string& path);
  BufferedWriter(BufferedWriter&&) = default;
  ~BufferedWriter();
  Done write(std::string_view bytes);
  // Writes what is buffered, synchronises the file to disk and renames it
  // over the path.
  Done finish();

 private:
  BufferedWriter(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
  Done flush();
  std::string temporary() const { return path_ + ".tmp"; }
  UniqueFd fd_;
  std::string path_;
  std::string buffer_;
  bool finished_ = false;
};

// Writes the file whole through its temporary file.
Done write_whole_file(const std::string& path, std::string_view bytes);

// Makes the directory's entries (files created, renamed or removed) durable.
Done sync_directory(const std::string& path);

}  // namespace kolo::index
