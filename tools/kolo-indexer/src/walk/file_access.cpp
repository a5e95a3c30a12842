#include "walk/file_access.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::indexer {

std::optional<index::UniqueFd> open_regular(const std::string& path, uint64_t* size) {
  index::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (size) *size = static_cast<uint64_t>(st.st_size);
  return fd;
}

std::optional<std::vector<uint8_t>> read_exact_at(int fd, uint64_t offset, size_t count) {
  std::vector<uint8_t> bytes(count, 0);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, bytes.data() + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> read_prefix(int fd, size_t count) {
  std::vector<uint8_t> bytes(count, 0);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, bytes.data() + got, count - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace kolo::indexer
