// Files named on a command line, opened so that a FIFO or device put in their
// place never stalls the tool. Failures name the path.
#pragma once

#include "stream/result.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kolo::input {

// An owned descriptor, closed on destruction.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();

 private:
  int fd_;
};

// A media file: only a regular file is accepted ("<path>: not a regular file").
class RegularFile {
 public:
  static media::Result<RegularFile> open(const std::string& path);

  uint64_t size() const { return size_; }
  // Up to `count` bytes from `offset`; fewer only where the file ends.
  media::Result<std::vector<uint8_t>> read(uint64_t offset, size_t count) const;

 private:
  RegularFile(Descriptor fd, uint64_t size, std::string path)
      : fd_(std::move(fd)), size_(size), path_(std::move(path)) {}

  Descriptor fd_;
  uint64_t size_;
  std::string path_;
};

// Up to `count` bytes of a file or pipe (process substitution is normal use).
// Opening never waits for a writer: a FIFO without one reads as empty.
media::Result<std::string> read_stream(const std::string& path, uint64_t count);

// The same over an open descriptor, named `name` in messages.
media::Result<std::string> read_descriptor(int fd, const std::string& name, uint64_t count);

}  // namespace kolo::input
