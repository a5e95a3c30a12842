// Line-by-line reading of an index text file under its line and file limits.
#pragma once

#include "index/admission.h"

#include <string>

namespace kolo::index {

class LineReader {
 public:
  LineReader(UniqueFd fd, std::string path, size_t max_line, uint64_t max_file)
      : fd_(std::move(fd)), path_(std::move(path)), max_line_(max_line), max_file_(max_file) {
    line_.reserve(max_line + 2);
  }
  // The next line without its line end; false at the end of the file.
  Result<bool> next();
  const std::string& line() const { return line_; }

 private:
  Result<bool> fill();

  UniqueFd fd_;
  std::string path_;
  size_t max_line_;
  uint64_t max_file_;
  uint64_t total_ = 0;
  std::string line_;
  char buffer_[8192];
  size_t begin_ = 0, end_ = 0;
};

}  // namespace kolo::index
