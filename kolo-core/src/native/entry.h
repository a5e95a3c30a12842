// Argument checks and result helpers that every flat entry shares.
#pragma once

#include "native/native_status.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string_view>

namespace kolo::native {

enum class StatusKind : uint32_t {
  Ok = KOLO_STATUS_OK,
  InvalidArgument = KOLO_STATUS_INVALID_ARGUMENT,
  NotFound = KOLO_STATUS_NOT_FOUND,
  TrailingInput = KOLO_STATUS_TRAILING_INPUT,
  TooLarge = KOLO_STATUS_TOO_LARGE,
  BufferTooSmall = KOLO_STATUS_BUFFER_TOO_SMALL,
  TooMany = KOLO_STATUS_TOO_MANY,
  Malformed = KOLO_STATUS_MALFORMED,
};

constexpr NativeStatus status(StatusKind kind, uint64_t position = 0, uint64_t expected = 0,
                              uint64_t actual = 0) {
  return NativeStatus{static_cast<uint32_t>(kind), 0, position, expected, actual};
}
constexpr NativeStatus ok() { return status(StatusKind::Ok); }
constexpr NativeStatus invalid_argument(uint64_t actual = 0) {
  return status(StatusKind::InvalidArgument, 0, 0, actual);
}
constexpr NativeStatus not_found() { return status(StatusKind::NotFound); }
constexpr NativeStatus trailing_input(uint64_t position, uint64_t total) {
  return status(StatusKind::TrailingInput, position, total, position);
}
constexpr NativeStatus too_large(uint64_t limit, uint64_t given, uint64_t position = 0) {
  return status(StatusKind::TooLarge, position, limit, given);
}
constexpr NativeStatus buffer_too_small(uint64_t needed, uint64_t capacity) {
  return status(StatusKind::BufferTooSmall, 0, needed, capacity);
}
constexpr NativeStatus too_many(uint64_t limit, uint64_t count) {
  return status(StatusKind::TooMany, 0, limit, count);
}
constexpr NativeStatus malformed(uint64_t position) {
  return status(StatusKind::Malformed, position);
}
constexpr bool is_ok(const NativeStatus& s) { return s.kind == KOLO_STATUS_OK; }

constexpr uint64_t kTopBit = uint64_t{1} << 63;

// True when [p, p + bytes) would pass the end of the address space.
inline bool wraps(const void* p, uint64_t bytes) {
  return reinterpret_cast<uintptr_t>(p) > UINTPTR_MAX - bytes;
}

inline bool aligned(const void* p, size_t alignment) {
  return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

// Half-open regions [a, a + a_len) and [b, b + b_len) share at least one byte.
inline bool overlaps(const void* a, uint64_t a_len, const void* b, uint64_t b_len) {
  if (a_len == 0 || b_len == 0) return false;
  auto x = reinterpret_cast<uintptr_t>(a);
  auto y = reinterpret_cast<uintptr_t>(b);
  return x < y + b_len && y < x + a_len;
}

// A checked byte view: nullopt for a bad view (null with a length, top bit set,
// or, when check_wrap is set, a region that wraps). The empty view is non-null.
inline std::optional<std::span<const uint8_t>> view(const void* data, uint64_t length,
                                                    bool check_wrap = true) {
  static constexpr uint8_t kEmpty[1] = {0};
  if (length & kTopBit) return std::nullopt;
  if (data == nullptr) {
    if (length != 0) return std::nullopt;
    return std::span<const uint8_t>(kEmpty, 0);
  }
  if (check_wrap && wraps(data, length)) return std::nullopt;
  return std::span<const uint8_t>(static_cast<const uint8_t*>(data), static_cast<size_t>(length));
}

inline std::optional<std::string_view> text_view(const void* data, uint64_t length,
                                                 bool check_wrap = true) {
  auto v = view(data, length, check_wrap);
  if (!v) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(v->data()), v->size());
}

// A checked UTF-16 view: 2-byte aligned, count doubling without overflow.
inline std::optional<std::span<const char16_t>> utf16_view(const void* data, uint64_t count) {
  static constexpr char16_t kEmpty[1] = {0};
  if (count >> 62) return std::nullopt;  // the top bit, or doubling would set it
  if (data == nullptr) {
    if (count != 0) return std::nullopt;
    return std::span<const char16_t>(kEmpty, 0);
  }
  if (!aligned(data, 2) || wraps(data, count * 2)) return std::nullopt;
  return std::span<const char16_t>(static_cast<const char16_t*>(data), static_cast<size_t>(count));
}

// A checked record array: count * sizeof(Record) must not overflow or wrap.
template <class Record>
std::optional<std::span<const Record>> record_array(const void* data, uint64_t count,
                                                    size_t alignment = alignof(Record)) {
  if (count > (UINT64_MAX >> 1) / sizeof(Record)) return std::nullopt;
  if (data == nullptr) {
    if (count != 0) return std::nullopt;
    return std::span<const Record>();
  }
  if (!aligned(data, alignment) || wraps(data, count * sizeof(Record))) return std::nullopt;
  return std::span<const Record>(static_cast<const Record*>(data), static_cast<size_t>(count));
}

// Copies `bytes` into a caller buffer. A null buffer with capacity 0 is a size
// query when allowed; nothing is written unless the whole result fits.
inline NativeStatus write_caller_buffer(std::span<const uint8_t> bytes, void* buffer,
                                        uint64_t capacity, uint64_t* length_out,
                                        bool allow_size_query = true) {
  if (length_out == nullptr) return invalid_argument();
  if (buffer == nullptr) {
    if (capacity != 0) return invalid_argument(capacity);
    if (allow_size_query) {
      *length_out = bytes.size();
      return ok();
    }
    if (!bytes.empty()) return invalid_argument();
  }
  if (capacity < bytes.size()) return buffer_too_small(bytes.size(), capacity);
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  *length_out = bytes.size();
  return ok();
}

inline NativeStatus write_caller_buffer(std::string_view text, void* buffer, uint64_t capacity,
                                        uint64_t* length_out, bool allow_size_query = true) {
  return write_caller_buffer(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), buffer,
      capacity, length_out, allow_size_query);
}

// Runs an entry body so that nothing unwinds into the caller: any exception
// becomes `failure`; running out of memory ends the process.
template <class Result, class Body>
Result contained(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::abort();
  } catch (...) {
    return failure;
  }
}

// For entries that check every bound up front: a broken invariant terminates.
[[noreturn]] inline void invariant_broken() noexcept { std::abort(); }

}  // namespace kolo::native
