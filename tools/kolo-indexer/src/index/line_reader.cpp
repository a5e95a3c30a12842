#include "index/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kolo::index {

Result<bool> LineReader::fill() {
  for (;;) {
    const ssize_t n = ::read(fd_.get(), buffer_, sizeof buffer_);
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_error(path_, errno);
    }
    begin_ = 0;
    end_ = static_cast<size_t>(n);
    return n > 0;
  }
}

Result<bool> LineReader::next() {
  line_.clear();
  const size_t most = max_line_ + 2;
  bool ended = false;
  while (!ended && line_.size() < most) {
    if (begin_ == end_) {
      auto more = fill();
      KOLO_TRY(more);
      if (!*more) break;
    }
    const size_t want = std::min(end_ - begin_, most - line_.size());
    const char* start = buffer_ + begin_;
    const void* lf = std::memchr(start, '\n', want);
    const size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : want;
    line_.append(start, take);
    begin_ += take;
    ended = lf != nullptr;
  }
  if (line_.empty()) return false;
  total_ += line_.size();
  if (total_ > max_file_) return admission_exceeded();
  if (!line_.empty() && line_.back() == '\n') line_.pop_back();
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.size() > max_line_) return admission_exceeded();
  return true;
}

}  // namespace kolo::index
