// Fixed-width integers of container headers and exact reads at an offset,
// shared by the native container readers.
#pragma once

#include "stream/caller_stream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kolo::container {

using media::Result;
using media::Status;
using ByteSpan = std::span<const uint8_t>;
using ByteBuffer = std::vector<uint8_t>;

// Little-endian (`le`) and big-endian (`be`) unsigned reads of `width` bytes
// at `at`; the caller has checked that they lie inside `bytes`.
uint64_t le(ByteSpan bytes, size_t at, size_t width);
uint64_t be(ByteSpan bytes, size_t at, size_t width);

void put_le(ByteBuffer& out, uint64_t value, size_t width);
void put_be(ByteBuffer& out, uint64_t value, size_t width);
void append(ByteBuffer& out, ByteSpan bytes);

// Seeks from the start and reads exactly `length` bytes. A failed seek is the
// stream failure text; read failures carry the exact read's texts.
Result<ByteBuffer> read_at(const media::CallerStream& stream, uint64_t offset, uint64_t length);

// The size operation of the stream.
Result<uint64_t> stream_size(const media::CallerStream& stream);

}  // namespace kolo::container
