// The host's stream callback as the tag library uses it: every read, write,
// seek, length query, truncation and flush of a media request goes through it.
#pragma once

#include "stream/result.h"

#include <cstdint>
#include <span>

#ifdef __cplusplus
extern "C" {
#endif

// Operations: 0 read, 1 write, 2 seek (whence 0 start, 1 end, 2 current),
// 3 size, 4 set length (offset holds the length), 5 flush. Negative = failed.
typedef int64_t (*kolo_stream_callback)(void* context, uint32_t operation, int64_t offset,
                                        uint8_t* buffer, int64_t length_or_whence);

#ifdef __cplusplus
}  // extern "C"
#endif

namespace kolo::media {

inline constexpr const char* kStreamFailed = "Caller stream operation failed or was cancelled";
inline constexpr const char* kInvalidReadCount = "Invalid read count";
inline constexpr const char* kInvalidWriteCount = "Invalid write count";
inline constexpr const char* kReadOnlyStream = "Read-only stream";
inline constexpr const char* kShortRead = "failed to fill whole buffer";
inline constexpr const char* kShortWrite = "failed to write whole buffer";
inline constexpr const char* kNumberTooLarge = "number too large to fit in target type";

enum class StreamOp : uint32_t { Read = 0, Write = 1, Seek = 2, Size = 3, SetLength = 4, Flush = 5 };
enum class Whence : int64_t { Start = 0, End = 1, Current = 2 };

// A borrowed view of the host callback. No buffering, no position of its own,
// no retries: every count the host returns is checked.
struct CallerStream {
  kolo_stream_callback callback;
  void* context;
  bool writable;

  // One read of up to `length` bytes at the host's position; 0 is the end.
  Result<uint64_t> read(uint8_t* buffer, uint64_t length) const;
  // Fills the whole span; the end of the stream before that is a failure.
  Status read_exact(std::span<uint8_t> buffer) const;
  // Writes the whole span; an empty span succeeds without a call.
  Status write(std::span<const uint8_t> bytes) const;

  Result<uint64_t> seek_start(uint64_t position) const;
  Result<uint64_t> seek_end(int64_t offset) const;
  Result<uint64_t> seek_current(int64_t offset) const;
  Result<uint64_t> stream_position() const { return seek_current(0); }
  Status rewind() const;

  // The host's size operation.
  Result<uint64_t> stream_len() const;
  // Length measured by seeks (current, end, back to the old position).
  Result<uint64_t> seek_length() const;
  Status set_len(uint64_t length) const;
  Status flush() const;

 private:
  Result<uint64_t> call(StreamOp op, int64_t offset, uint8_t* buffer, int64_t arg) const;
  Result<uint64_t> seek(Whence whence, int64_t offset) const;
};

}  // namespace kolo::media
