// A regular file opened without following a final link and without blocking
// on a FIFO or device swapped in after a status check.
#pragma once

#include <cstdint>
#include <dirent.h>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <streambuf>
#include <string>

namespace kolo::core {

class RegularFile {
 public:
  // Nothing when the path does not open or is not a regular file. A final
  // link is refused unless `followLink` is set.
  static std::optional<RegularFile> open(const std::filesystem::path& path, bool followLink = false);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  uint64_t size() const { return size_; }
  int descriptor() const { return fd_; }

  // Reads up to `buffer.size()` bytes from `offset`; -1 on an error.
  int64_t readAt(uint64_t offset, std::span<uint8_t> buffer) const;
  // Fills as much of `buffer` from the start as the file holds.
  std::optional<uint64_t> readHead(std::span<uint8_t> buffer) const;
  // The whole file in blocks of 4096 bytes; nothing past `limit` or on an error.
  std::optional<std::string> readAll(uint64_t limit) const;

 private:
  RegularFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  uint64_t size_ = 0;
};

struct DirectoryCloser {
  void operator()(DIR* directory) const;
};
using DirectoryStream = std::unique_ptr<DIR, DirectoryCloser>;

// A directory listing opened without following a final link; null with errno
// set when it cannot be opened.
DirectoryStream openDirectory(const std::filesystem::path& path);

// A seekable input stream over a RegularFile (which must outlive it).
class RegularFileStream : public std::istream {
 public:
  explicit RegularFileStream(const RegularFile& file);

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(const RegularFile& file) : file_(file) {}

   protected:
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode mode) override;

   private:
    const RegularFile& file_;
    uint64_t position_ = 0;  // file offset of the buffer's start
    char data_[65536];
  };
  std::unique_ptr<Buffer> buffer_;
};

}  // namespace kolo::core
