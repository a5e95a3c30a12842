// Ready-made hosts for the caller stream callback: a growable byte buffer,
// and an open file (transfers capped at 1 MiB per call, like the workbench).
#pragma once

#include "stream/caller_stream.h"

#include <string>
#include <vector>

namespace kolo::media {

class BufferHost {
 public:
  explicit BufferHost(std::vector<uint8_t> bytes, uint64_t size_limit = uint64_t{1} << 32)
      : data_(std::move(bytes)), limit_(size_limit) {}
  CallerStream stream(bool writable) { return CallerStream{&BufferHost::callback, this, writable}; }
  const std::vector<uint8_t>& data() const { return data_; }
  static int64_t callback(void* context, uint32_t op, int64_t offset, uint8_t* buffer, int64_t arg);

 private:
  std::vector<uint8_t> data_;
  uint64_t position_ = 0;
  uint64_t limit_;
};

class FileHost {
 public:
  // Opens the file for reading, and for writing too when `writable`.
  FileHost(const std::string& path, bool writable);
  ~FileHost();
  FileHost(const FileHost&) = delete;
  FileHost& operator=(const FileHost&) = delete;

  bool is_open() const { return fd_ >= 0; }
  CallerStream stream() { return CallerStream{&FileHost::callback, this, writable_}; }
  static int64_t callback(void* context, uint32_t op, int64_t offset, uint8_t* buffer, int64_t arg);

 private:
  int fd_ = -1;
  bool writable_;
};

}  // namespace kolo::media
