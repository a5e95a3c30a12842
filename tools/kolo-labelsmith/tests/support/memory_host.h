// An in-memory host for the caller stream with fault injection: capped counts,
// failing or lying operations, read-only mode and a corrupted read-back.
#pragma once

#include "stream/caller_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::testing {

struct Call {
  uint32_t op;
  int64_t offset;
  int64_t arg;
};

struct MemoryHost {
  MemoryHost() = default;
  explicit MemoryHost(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}

  std::vector<uint8_t> data;
  uint64_t position = 0;
  uint64_t max_transfer = UINT64_MAX;  // per call, like a host capping at 1 MiB
  int fail_op = -1;                    // operation code that answers -1
  int fail_after = 0;                  // ... after this many successful calls of it
  int lie_op = -1;                     // read or write that reports one byte too many
  bool corrupt_reads = false;          // reads flip the first byte they return
  uint64_t reported_size = UINT64_MAX; // overrides the size operation when set
  std::vector<Call> calls;

  static int64_t callback(void* context, uint32_t op, int64_t offset, uint8_t* buffer,
                          int64_t arg) {
    return static_cast<MemoryHost*>(context)->handle(op, offset, buffer, arg);
  }

  kolo::media::CallerStream stream(bool writable = true) {
    return kolo::media::CallerStream{&MemoryHost::callback, this, writable};
  }

  int count(uint32_t op) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [op](const Call& c) { return c.op == op; }));
  }

  int64_t handle(uint32_t op, int64_t offset, uint8_t* buffer, int64_t arg) {
    calls.push_back({op, offset, arg});
    if (static_cast<int>(op) == fail_op) {
      if (fail_after == 0) return -1;
      --fail_after;
    }
    switch (op) {
      case 0: {
        const uint64_t available = position < data.size() ? data.size() - position : 0;
        const uint64_t n = std::min({static_cast<uint64_t>(arg), available, max_transfer});
        if (n) std::memcpy(buffer, data.data() + position, n);
        if (n && corrupt_reads) buffer[0] ^= 0xFF;
        position += n;
        return static_cast<int64_t>(n) + (lie_op == 0 ? 1 : 0);
      }
      case 1: {
        const uint64_t n = std::min(static_cast<uint64_t>(arg), max_transfer);
        if (data.size() < position + n) data.resize(position + n);
        std::memcpy(data.data() + position, buffer, n);
        position += n;
        return static_cast<int64_t>(n) + (lie_op == 1 ? 1 : 0);
      }
      case 2: {
        const int64_t base = arg == 0 ? 0 : arg == 1 ? static_cast<int64_t>(data.size())
                                                     : static_cast<int64_t>(position);
        if (base + offset < 0) return -1;
        position = static_cast<uint64_t>(base + offset);
        return static_cast<int64_t>(position);
      }
      case 3:
        return static_cast<int64_t>(reported_size != UINT64_MAX ? reported_size : data.size());
      case 4:
        data.resize(static_cast<size_t>(offset));
        return 0;
      case 5:
        return 0;
    }
    return -1;
  }
};

inline std::vector<uint8_t> bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kolo::testing
