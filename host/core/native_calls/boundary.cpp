#include "native_calls/boundary.h"

#include "boundary/boundary.h"
#include "rejection/rejection.h"
#include "settings/numeric.h"
#include "settings/text_cleanup.h"
#include "text/csv_cells.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace kolo::core {
namespace {

constexpr uint64_t kId3Largest = 268435465;  // 2^28 - 1 + 10
constexpr uint64_t kBadLength = ~uint64_t{0};

[[noreturn]] void refuseBoundary(uint32_t kind, const NativeStatus& status, uint64_t length) {
  recordNativeRejection(kind, status, length);
  throw std::length_error("Boundary admission failed");
}

[[noreturn]] void refuseOutput(uint32_t kind, uint64_t length, uint64_t largest, uint64_t value) {
  recordCoreRejection(CoreRejection{kind, kReasonTooLarge, 0, length, largest, value, 0});
  throw std::length_error("Boundary admission failed");
}

uint64_t admit(uint32_t kind, const void* data, uint64_t length, const void* needle = nullptr,
               int64_t needleLength = 0, const uint8_t* classes = nullptr) {
  uint64_t result = 0;
  const NativeStatus status =
      kolo_media_header_admit(kind, data, length, needle, needleLength, classes, &result);
  if (status.kind != 0) refuseBoundary(kind, status, length);
  return result;
}

bool admitFlag(uint32_t kind, const void* data, uint64_t length, const void* needle = nullptr,
               int64_t needleLength = 0, const uint8_t* classes = nullptr) {
  const uint64_t flag = admit(kind, data, length, needle, needleLength, classes);
  if (flag > 1) refuseOutput(kind, length, 1, flag);
  return flag == 1;
}

void sanitize(uint32_t kind, std::string& text) {
  uint64_t length = 0;
  const NativeStatus status = kolo_boundary_sanitize(kind, text.data(), text.size(), &length);
  if (status.kind != 0) refuseBoundary(kind, status, text.size());
  if (length > text.size()) refuseOutput(kind, text.size(), text.size(), length);
  text.resize(length);
}

void cutTo(std::string& text, uint64_t length, const char* message) {
  if (length == kBadLength || length > text.size()) throw std::length_error(message);
  text.resize(length);
}

constexpr const char* kUtf8Message = "UTF-8 cleanup rejected the byte range";

}  // namespace

uint64_t fileNameStart(std::string_view path) {
  const uint64_t offset = admit(KOLO_BOUNDARY_FILE_NAME_OFFSET, path.data(), path.size());
  if (offset > path.size()) refuseOutput(KOLO_BOUNDARY_FILE_NAME_OFFSET, path.size(), path.size(), offset);
  return offset;
}

std::optional<uint64_t> id3v2TagSize(std::span<const uint8_t> head) {
  const uint64_t size = admit(KOLO_BOUNDARY_ID3V2_TAG_SIZE, head.data(), head.size());
  if (size == 0) return std::nullopt;
  if (size < 10 || size > kId3Largest) {
    refuseOutput(KOLO_BOUNDARY_ID3V2_TAG_SIZE, head.size(), kId3Largest, size);
  }
  return size;
}

bool isMpegFrameHeader(std::span<const uint8_t> fourBytes) {
  return admitFlag(KOLO_BOUNDARY_MPEG_FRAME_HEADER, fourBytes.data(), fourBytes.size());
}

bool containsBytes(std::string_view haystack, std::string_view needle) {
  return admitFlag(KOLO_BOUNDARY_CONTAINS_WORD, haystack.data(), haystack.size(), needle.data(),
                   static_cast<int64_t>(needle.size()));
}

bool isTrackCode(std::string_view part) {
  static const std::array<uint8_t, 256> classes = [] {
    std::array<uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
      // The "C" locale's classes, whatever locale the process has set.
      const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
      const bool digit = byte >= '0' && byte <= '9';
      table[byte] = letter ? KOLO_CLASS_LETTER : digit ? KOLO_CLASS_DIGIT : 0;
    }
    return table;
  }();
  return admitFlag(KOLO_BOUNDARY_CODE_LIKE, part.data(), part.size(), nullptr, 0, classes.data());
}

bool hasMp4Signature(std::span<const uint8_t> head) {
  return admitFlag(KOLO_BOUNDARY_MP4_FILE_HEADER, head.data(), head.size());
}

bool inWordList(std::string_view text, std::span<const std::string_view> words) {
  for (std::string_view word : words) {
    const KoloView view{word.data(), word.size()};
    uint8_t found = 0;
    const NativeStatus status = kolo_text_in_word_set(text.data(), text.size(), &view, 1, &found);
    if (status.kind != 0) refuseBoundary(kRejectWordMembership, status, text.size());
    if (found > 1) refuseOutput(kRejectWordMembership, text.size(), 1, found);
    if (found == 1) return true;
  }
  return false;
}

void controlsToSpaces(std::string& text) { sanitize(KOLO_BOUNDARY_CONTROLS_TO_SPACE, text); }

void collapseSpaces(std::string& text) { sanitize(KOLO_BOUNDARY_COLLAPSE_SPACES, text); }

void cleanUtf8(std::string& text) {
  cutTo(text, kolo_utf8_cleanup(text.data(), text.size()), kUtf8Message);
}

void separatorsToSpace(std::string& text) {
  cutTo(text, kolo_text_separators_to_space(text.data(), text.size()), kUtf8Message);
}

void truncateUtf8(std::string& text, uint64_t budget) {
  cutTo(text, kolo_utf8_truncate(text.data(), text.size(), budget), kUtf8Message);
}

void keepUtf8Characters(std::string& text, uint64_t characters) {
  cutTo(text, kolo_utf8_char_offset(text.data(), text.size(), characters), kUtf8Message);
}

std::string normalizeAscii(std::string text) {
  if (kolo_ascii_lowercase(text.data(), text.size()) == 0) {
    throw std::length_error("ASCII normalisation rejected the byte range");
  }
  return text;
}

}  // namespace kolo::core
