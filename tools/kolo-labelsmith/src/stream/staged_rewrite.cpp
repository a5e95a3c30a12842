#include "stream/staged_rewrite.h"

#include <algorithm>
#include <vector>

namespace kolo::media {
namespace {

// Copies n bytes from `from` to `to` through the move buffer.
Status move_chunk(const CallerStream& stream, std::vector<uint8_t>& buffer, uint64_t from,
                  uint64_t to, uint64_t n) {
  std::span<uint8_t> chunk(buffer.data(), static_cast<size_t>(n));
  if (auto r = stream.seek_start(from); !r) return r.failure();
  if (auto r = stream.read_exact(chunk); !r) return r;
  if (auto r = stream.seek_start(to); !r) return r.failure();
  return stream.write(chunk);
}

}  // namespace

Status write_staged_spans(const CallerStream& stream, uint64_t offset, uint64_t old_length,
                          std::span<const uint8_t> bytes) {
  auto size_result = stream.stream_len();
  if (!size_result) return size_result.failure();
  const uint64_t size = *size_result;
  const uint64_t new_length = bytes.size();
  if (size > kStagedStreamLimit || offset > size || old_length > size - offset ||
      new_length > kStagedSpanLimit) {
    return fail(kSpanOutOfBounds);
  }
  const uint64_t new_size = size - old_length + new_length;
  if (new_size > kStagedStreamLimit) return fail(kEditedTooLarge);

  std::vector<uint8_t> buffer(kStagedMoveChunk, 0);
  const uint64_t tail_start = offset + old_length;

  if (new_length > old_length) {
    if (!stream.writable) return fail(kReadOnlyStream);
    if (auto r = stream.set_len(new_size); !r) return r;
    // Last chunk first, so no byte is overwritten before it has been copied.
    const uint64_t growth = new_length - old_length;
    uint64_t end = size;
    while (end > tail_start) {
      const uint64_t n = std::min(end - tail_start, kStagedMoveChunk);
      end -= n;
      if (auto r = move_chunk(stream, buffer, end, end + growth, n); !r) return r;
    }
  } else if (new_length < old_length) {
    const uint64_t shrink = old_length - new_length;
    for (uint64_t pos = tail_start; pos < size;) {
      const uint64_t n = std::min(size - pos, kStagedMoveChunk);
      if (auto r = move_chunk(stream, buffer, pos, pos - shrink, n); !r) return r;
      pos += n;
    }
    if (auto r = stream.set_len(new_size); !r) return r;
  }

  if (auto r = stream.seek_start(offset); !r) return r.failure();
  if (auto r = stream.write(bytes); !r) return r;
  if (auto r = stream.flush(); !r) return r;
  if (auto r = stream.seek_start(offset); !r) return r.failure();
  std::vector<uint8_t> readback(static_cast<size_t>(new_length), 0);
  if (auto r = stream.read_exact(readback); !r) return r;
  if (!std::equal(readback.begin(), readback.end(), bytes.begin(), bytes.end())) {
    return fail(kReadbackFailed);
  }
  return {};
}

}  // namespace kolo::media
