#include "stream/caller_stream.h"

#include <limits>

namespace kolo::media {
namespace {

constexpr uint64_t kMaxSigned = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

}  // namespace

Result<uint64_t> CallerStream::call(StreamOp op, int64_t offset, uint8_t* buffer,
                                    int64_t arg) const {
  const int64_t result = callback(context, static_cast<uint32_t>(op), offset, buffer, arg);
  if (result < 0) return fail(kStreamFailed);
  return static_cast<uint64_t>(result);
}

Result<uint64_t> CallerStream::read(uint8_t* buffer, uint64_t length) const {
  if (length > kMaxSigned) length = kMaxSigned;
  auto count = call(StreamOp::Read, 0, buffer, static_cast<int64_t>(length));
  if (count && *count > length) return fail(kInvalidReadCount);
  return count;
}

Status CallerStream::read_exact(std::span<uint8_t> buffer) const {
  size_t done = 0;
  while (done < buffer.size()) {
    auto count = read(buffer.data() + done, buffer.size() - done);
    if (!count) return count.failure();
    if (*count == 0) return fail(kShortRead);
    done += static_cast<size_t>(*count);
  }
  return {};
}

Status CallerStream::write(std::span<const uint8_t> bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    if (!writable) return fail(kReadOnlyStream);
    const uint64_t wanted = bytes.size() - done;
    // The host reads from the buffer; the callback type is shared with reads.
    auto count = call(StreamOp::Write, 0, const_cast<uint8_t*>(bytes.data() + done),
                      static_cast<int64_t>(wanted));
    if (!count) return count.failure();
    if (*count > wanted) return fail(kInvalidWriteCount);
    if (*count == 0) return fail(kShortWrite);
    done += static_cast<size_t>(*count);
  }
  return {};
}

Result<uint64_t> CallerStream::seek(Whence whence, int64_t offset) const {
  return call(StreamOp::Seek, offset, nullptr, static_cast<int64_t>(whence));
}

Result<uint64_t> CallerStream::seek_start(uint64_t position) const {
  if (position > kMaxSigned) return fail(kNumberTooLarge);
  return seek(Whence::Start, static_cast<int64_t>(position));
}

Result<uint64_t> CallerStream::seek_end(int64_t offset) const { return seek(Whence::End, offset); }

Result<uint64_t> CallerStream::seek_current(int64_t offset) const {
  return seek(Whence::Current, offset);
}

Status CallerStream::rewind() const {
  auto position = seek_start(0);
  if (!position) return position.failure();
  return {};
}

Result<uint64_t> CallerStream::stream_len() const { return call(StreamOp::Size, 0, nullptr, 0); }

Result<uint64_t> CallerStream::seek_length() const {
  auto old_position = stream_position();
  if (!old_position) return old_position;
  auto length = seek_end(0);
  if (!length) return length;
  auto restored = seek_start(*old_position);
  if (!restored) return restored;
  return length;
}

Status CallerStream::set_len(uint64_t length) const {
  if (!writable) return fail(kReadOnlyStream);
  if (length > kMaxSigned) return fail(kNumberTooLarge);
  auto result = call(StreamOp::SetLength, static_cast<int64_t>(length), nullptr, 0);
  if (!result) return result.failure();
  return {};
}

Status CallerStream::flush() const {
  auto result = call(StreamOp::Flush, 0, nullptr, 0);
  if (!result) return result.failure();
  return {};
}

}  // namespace kolo::media
