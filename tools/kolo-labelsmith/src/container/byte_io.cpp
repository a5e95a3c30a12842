#include "container/byte_io.h"

namespace kolo::container {

uint64_t le(ByteSpan bytes, size_t at, size_t width) {
  uint64_t v = 0;
  for (size_t i = width; i-- > 0;) v = (v << 8) | bytes[at + i];
  return v;
}

uint64_t be(ByteSpan bytes, size_t at, size_t width) {
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i) v = (v << 8) | bytes[at + i];
  return v;
}

void put_le(ByteBuffer& out, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void put_be(ByteBuffer& out, uint64_t value, size_t width) {
  for (size_t i = width; i-- > 0;) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void append(ByteBuffer& out, ByteSpan bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

Result<ByteBuffer> read_at(const media::CallerStream& stream, uint64_t offset, uint64_t length) {
  if (auto r = stream.seek_start(offset); !r) return r.failure();
  ByteBuffer out(static_cast<size_t>(length));
  if (auto r = stream.read_exact(out); !r) return r.failure();
  return out;
}

Result<uint64_t> stream_size(const media::CallerStream& stream) {
  auto size = stream.stream_len();
  if (!size) return media::fail(media::kStreamFailed);
  return *size;
}

}  // namespace kolo::container
