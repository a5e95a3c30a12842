#include "stream/taglib_stream.h"

#include "stream/staged_rewrite.h"

#include <algorithm>
#include <limits>

namespace kolo::media {
namespace {

constexpr const char* kAdapterFault = "Labelsmith media adapter failed";

template <class T>
Status status_of(const Result<T>& r) {
  if (!r) return r.failure();
  return {};
}

}  // namespace

Status CallerStreamReader::status() const {
  if (failure_) return fail(*failure_);
  return {};
}

bool CallerStreamReader::record(const Status& status) const {
  if (!status && !failure_) failure_ = status.error();
  return status.ok();
}

TagLib::FileName CallerStreamReader::name() const { return "caller stream"; }

TagLib::ByteVector CallerStreamReader::readBlock(unsigned long length) {
  if (failure_ || length == 0) return {};
  try {
    TagLib::ByteVector data(static_cast<unsigned int>(length), '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    unsigned long done = 0;
    // A short count is not the end: ask again for the rest until the host returns 0.
    while (done < length) {
      auto count = stream_.read(bytes + done, length - done);
      if (!record(status_of(count))) return {};
      if (*count == 0) break;
      done += static_cast<unsigned long>(*count);
    }
    data.resize(static_cast<unsigned int>(done));
    return data;
  } catch (...) {
    record(fail(kAdapterFault));
    return {};
  }
}

void CallerStreamReader::writeBlock(const TagLib::ByteVector& data) {
  if (failure_) return;
  record(stream_.write(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(data.data()), data.size())));
}

void CallerStreamReader::replace_span(uint64_t start, uint64_t old_length,
                                      const TagLib::ByteVector& data) {
  if (failure_) return;
  try {
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    record(write_staged_spans(stream_, start, old_length, bytes));
  } catch (...) {
    record(fail(kAdapterFault));
  }
}

void CallerStreamReader::insert(const TagLib::ByteVector& data, unsigned long start,
                                unsigned long replace) {
  if (failure_) return;
  auto size = stream_.stream_len();
  if (!record(status_of(size))) return;
  // The reader may name a replaced span that runs past the end.
  const uint64_t old_length = start > *size ? replace : std::min<uint64_t>(replace, *size - start);
  replace_span(start, old_length, data);
}

void CallerStreamReader::removeBlock(unsigned long start, unsigned long length) {
  insert(TagLib::ByteVector(), start, length);
}

void CallerStreamReader::seek(long offset, Position p) {
  if (failure_) return;
  switch (p) {
    case Beginning:
      record(status_of(stream_.seek_start(static_cast<uint64_t>(offset))));
      break;
    case Current:
      record(status_of(stream_.seek_current(offset)));
      break;
    case End:
      record(status_of(stream_.seek_end(offset)));
      break;
  }
}

long CallerStreamReader::tell() const {
  if (failure_) return 0;
  auto position = stream_.stream_position();
  if (!record(status_of(position))) return 0;
  return static_cast<long>(std::min<uint64_t>(*position, std::numeric_limits<long>::max()));
}

long CallerStreamReader::length() {
  if (failure_) return 0;
  // Two seeks when already at the end, else three; the position is kept.
  auto position = stream_.stream_position();
  if (!record(status_of(position))) return 0;
  auto end = stream_.seek_end(0);
  if (!record(status_of(end))) return 0;
  if (*end != *position && !record(status_of(stream_.seek_start(*position)))) return 0;
  return static_cast<long>(std::min<uint64_t>(*end, std::numeric_limits<long>::max()));
}

void CallerStreamReader::truncate(long length) {
  if (failure_) return;
  record(stream_.set_len(static_cast<uint64_t>(std::max(length, 0L))));
}

}  // namespace kolo::media
