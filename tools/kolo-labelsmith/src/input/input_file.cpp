#include "input/input_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kolo::input {
namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

media::Failure system_failure(const std::string& path) { return media::fail(path + ": " + std::strerror(errno)); }

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    Descriptor old(fd_);
    fd_ = other.release();
  }
  return *this;
}

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int Descriptor::release() { return std::exchange(fd_, -1); }

media::Result<RegularFile> RegularFile::open(const std::string& path) {
  Descriptor fd(::open(path.c_str(), kOpenFlags));
  if (!fd) return system_failure(path);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return system_failure(path);
  if (!S_ISREG(status.st_mode)) return media::fail(path + ": not a regular file");
  return RegularFile(std::move(fd), static_cast<uint64_t>(status.st_size), path);
}

media::Result<std::vector<uint8_t>> RegularFile::read(uint64_t offset, size_t count) const {
  std::vector<uint8_t> bytes(count);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd_.get(), bytes.data() + got, count - got, static_cast<off_t>(offset + got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_failure(path_);
    }
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

media::Result<std::string> read_stream(const std::string& path, uint64_t count) {
  Descriptor fd(::open(path.c_str(), kOpenFlags));
  if (!fd) return system_failure(path);
  return read_descriptor(fd.get(), path, count);
}

media::Result<std::string> read_descriptor(int fd, const std::string& name, uint64_t count) {
  constexpr size_t kChunk = 65536;
  std::string bytes;
  while (bytes.size() < count) {
    const size_t start = bytes.size();
    bytes.resize(start + static_cast<size_t>(std::min<uint64_t>(kChunk, count - start)));
    const ssize_t n = ::read(fd, bytes.data() + start, bytes.size() - start);
    bytes.resize(start + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n > 0) continue;
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return system_failure(name);
    // A pipe with a writer but no data yet. Poll may miss a writer's close on
    // a FIFO, so wake up now and then and let the next read tell.
    pollfd ready{fd, POLLIN, 0};
    ::poll(&ready, 1, 1000);
  }
  return bytes;
}

}  // namespace kolo::input
