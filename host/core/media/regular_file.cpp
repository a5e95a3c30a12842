#include "media/regular_file.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::core {

std::optional<RegularFile> RegularFile::open(const std::filesystem::path& path, bool followLink) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  return RegularFile(fd, static_cast<uint64_t>(st.st_size));
}

RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) {
  other.fd_ = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    size_ = other.size_;
    other.fd_ = -1;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t RegularFile::readAt(uint64_t offset, std::span<uint8_t> buffer) const {
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

std::optional<uint64_t> RegularFile::readHead(std::span<uint8_t> buffer) const {
  uint64_t done = 0;
  while (done < buffer.size()) {
    const int64_t got = readAt(done, buffer.subspan(done));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<uint64_t>(got);
  }
  return done;
}

std::optional<std::string> RegularFile::readAll(uint64_t limit) const {
  std::string content;
  uint8_t block[4096];
  for (;;) {
    const int64_t got = readAt(content.size(), block);
    if (got < 0) return std::nullopt;
    if (got == 0) return content;
    if (static_cast<uint64_t>(got) > limit - content.size()) return std::nullopt;
    content.append(reinterpret_cast<const char*>(block), static_cast<size_t>(got));
  }
}

void DirectoryCloser::operator()(DIR* directory) const { ::closedir(directory); }

DirectoryStream openDirectory(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DirectoryStream directory(::fdopendir(fd));
  if (!directory) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return directory;
}

RegularFileStream::RegularFileStream(const RegularFile& file)
    : std::istream(nullptr), buffer_(std::make_unique<Buffer>(file)) {
  rdbuf(buffer_.get());
}

RegularFileStream::Buffer::int_type RegularFileStream::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  position_ += static_cast<uint64_t>(egptr() - eback());
  const int64_t got =
      file_.readAt(position_, std::span<uint8_t>(reinterpret_cast<uint8_t*>(data_), sizeof data_));
  if (got <= 0) {
    setg(data_, data_, data_);
    return traits_type::eof();
  }
  setg(data_, data_, data_ + got);
  return traits_type::to_int_type(*gptr());
}

RegularFileStream::Buffer::pos_type RegularFileStream::Buffer::seekoff(off_type off,
                                                                        std::ios_base::seekdir dir,
                                                                        std::ios_base::openmode mode) {
  const auto current = static_cast<off_type>(position_) + (gptr() - eback());
  off_type base = 0;
  if (dir == std::ios_base::cur) base = current;
  if (dir == std::ios_base::end) base = static_cast<off_type>(file_.size());
  return seekpos(pos_type(base + off), mode);
}

RegularFileStream::Buffer::pos_type RegularFileStream::Buffer::seekpos(pos_type pos, std::ios_base::openmode) {
  const auto target = static_cast<off_type>(pos);
  if (target < 0) return pos_type(off_type(-1));
  position_ = static_cast<uint64_t>(target);
  setg(data_, data_, data_);
  return pos;
}

}  // namespace kolo::core
