#include "stream/hosts.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::media {
namespace {

constexpr int64_t kTransferCap = int64_t{1} << 20;

}  // namespace

int64_t BufferHost::callback(void* context, uint32_t op, int64_t offset, uint8_t* buffer, int64_t arg) {
  auto* host = static_cast<BufferHost*>(context);
  auto& data = host->data_;
  switch (static_cast<StreamOp>(op)) {
    case StreamOp::Read: {
      const uint64_t left = host->position_ < data.size() ? data.size() - host->position_ : 0;
      const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(arg), left);
      if (n) std::memcpy(buffer, data.data() + host->position_, n);
      host->position_ += n;
      return static_cast<int64_t>(n);
    }
    case StreamOp::Write: {
      if (host->position_ + static_cast<uint64_t>(arg) > host->limit_) return -1;
      if (data.size() < host->position_ + arg) data.resize(host->position_ + arg);
      std::memcpy(data.data() + host->position_, buffer, static_cast<size_t>(arg));
      host->position_ += static_cast<uint64_t>(arg);
      return arg;
    }
    case StreamOp::Seek: {
      const int64_t base = arg == 0 ? 0 : arg == 1 ? static_cast<int64_t>(data.size())
                                                   : static_cast<int64_t>(host->position_);
      if (base + offset < 0) return -1;
      host->position_ = static_cast<uint64_t>(base + offset);
      return static_cast<int64_t>(host->position_);
    }
    case StreamOp::Size:
      return static_cast<int64_t>(data.size());
    case StreamOp::SetLength:
      if (static_cast<uint64_t>(offset) > host->limit_) return -1;
      data.resize(static_cast<size_t>(offset));
      return 0;
    case StreamOp::Flush:
      return 0;
  }
  return -1;
}

FileHost::FileHost(const std::string& path, bool writable) : writable_(writable) {
  fd_ = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
}

FileHost::~FileHost() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t FileHost::callback(void* context, uint32_t op, int64_t offset, uint8_t* buffer, int64_t arg) {
  auto* host = static_cast<FileHost*>(context);
  const int fd = host->fd_;
  switch (static_cast<StreamOp>(op)) {
    case StreamOp::Read:
      return ::read(fd, buffer, static_cast<size_t>(std::min(arg, kTransferCap)));
    case StreamOp::Write:
      if (!host->writable_) return -1;
      return ::write(fd, buffer, static_cast<size_t>(std::min(arg, kTransferCap)));
    case StreamOp::Seek: {
      const int whence = arg == 0 ? SEEK_SET : arg == 1 ? SEEK_END : SEEK_CUR;
      return ::lseek(fd, offset, whence);
    }
    case StreamOp::Size: {
      struct stat info {};
      return ::fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
    }
    case StreamOp::SetLength:
      return host->writable_ && ::ftruncate(fd, offset) == 0 ? 0 : -1;
    case StreamOp::Flush:
      return host->writable_ ? ::fsync(fd) : 0;
  }
  return -1;
}

}  // namespace kolo::media
