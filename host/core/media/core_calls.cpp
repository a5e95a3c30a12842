#include "media/core_calls.h"

#include "boundary/boundary.h"
#include "cdg/cdg_packet.h"
#include "event/event_state.h"
#include "karaoke_provider/provider_code.h"
#include "provider/provider_entries.h"
#include "rejection/rejection.h"
#include "settings/numeric.h"
#include "settings/text_cleanup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace kolo::core::media_calls {
namespace {

constexpr uint64_t kId3SizeMax = 268435465;

// Per byte value: 2 letter, 1 digit, 0 otherwise ("C" locale classes).
const std::array<uint8_t, 256>& classTable() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = std::isalpha(c) ? KOLO_CLASS_LETTER : std::isdigit(c) ? KOLO_CLASS_DIGIT : 0;
    return t;
  }();
  return table;
}

uint64_t admit(uint32_t kind, std::span<const uint8_t> bytes, uint64_t limit,
               const uint8_t* classes = nullptr, std::string_view needle = {}) {
  uint64_t result = 0;
  const NativeStatus status = kolo_media_header_admit(kind, bytes.data(), bytes.size(), needle.data(),
                                                      static_cast<int64_t>(needle.size()), classes, &result);
  if (status.kind != 0) {
    noteRejection(kind, status.kind, status.position, bytes.size(), status.expected, status.actual);
    throw std::length_error("Boundary admission failed");
  }
  if (result > limit) {
    noteRejection(kind, 6, 0, bytes.size(), limit, result);
    throw std::length_error("Boundary admission failed");
  }
  return result;
}

}  // namespace

void noteRejection(uint32_t target, uint32_t reason, uint64_t offset, uint64_t length, uint64_t expected,
                   uint64_t actual) {
  recordCoreRejection(CoreRejection{target, reason, offset, length, expected, actual, 0});
}

bool mpegFrameHeader(std::span<const uint8_t> fourBytes) {
  return admit(KOLO_BOUNDARY_MPEG_FRAME_HEADER, fourBytes, 1) == 1;
}

std::optional<uint64_t> id3v2TagSize(std::span<const uint8_t> tenBytes) {
  const uint64_t size = admit(KOLO_BOUNDARY_ID3V2_TAG_SIZE, tenBytes, kId3SizeMax);
  if (size == 0) return std::nullopt;
  if (size < 10) {
    noteRejection(KOLO_BOUNDARY_ID3V2_TAG_SIZE, 6, 0, tenBytes.size(), kId3SizeMax, size);
    throw std::length_error("Boundary admission failed");
  }
  return size;
}

bool mp4Signature(std::span<const uint8_t> head) {
  return admit(KOLO_BOUNDARY_MP4_FILE_HEADER, head, 1) == 1;
}

namespace {

void cutTo(std::string& text, uint64_t length, const char* message) {
  if (length > text.size()) throw std::length_error(message);
  text.resize(length);
}

constexpr const char* kCleanupRejected = "UTF-8 cleanup rejected the byte range";

}  // namespace

namespace {

void sanitize(uint32_t kind, std::string& text) {
  uint64_t length = 0;
  const NativeStatus status = kolo_boundary_sanitize(kind, text.data(), text.size(), &length);
  if (status.kind != 0 || length > text.size()) {
    noteRejection(kind, status.kind != 0 ? status.kind : 6, status.position, text.size(),
                  status.kind != 0 ? status.expected : text.size(), status.kind != 0 ? status.actual : length);
    throw std::length_error("Text boundary admission failed");
  }
  text.resize(length);
}

}  // namespace

void controlsToSpace(std::string& text) { sanitize(KOLO_BOUNDARY_CONTROLS_TO_SPACE, text); }

void collapseSpaces(std::string& text) { sanitize(KOLO_BOUNDARY_COLLAPSE_SPACES, text); }

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

uint64_t fileNameStart(std::string_view path) {
  return admit(KOLO_BOUNDARY_FILE_NAME_OFFSET, bytesOf(path), path.size());
}

bool containsBytes(std::string_view haystack, std::string_view needle) {
  return admit(KOLO_BOUNDARY_CONTAINS_WORD, bytesOf(haystack), 1, nullptr, needle) == 1;
}

bool trackCode(std::string_view part) {
  return admit(KOLO_BOUNDARY_CODE_LIKE, bytesOf(part), 1, classTable().data()) == 1;
}

bool inWordSet(std::string_view text, std::string_view word) {
  const KoloView view{word.data(), word.size()};
  uint8_t found = 0;
  const NativeStatus status = kolo_text_in_word_set(text.data(), text.size(), &view, 1, &found);
  if (status.kind != 0 || found > 1) {
    noteRejection(12, status.kind != 0 ? status.kind : 6, status.position, text.size(),
                  status.kind != 0 ? status.expected : 1, status.kind != 0 ? status.actual : found);
    throw std::length_error("Text boundary admission failed");
  }
  return found == 1;
}

void separatorsToSpace(std::string& text) {
  cutTo(text, kolo_text_separators_to_space(text.data(), text.size()), kCleanupRejected);
}

void utf8Cleanup(std::string& text) { cutTo(text, kolo_utf8_cleanup(text.data(), text.size()), kCleanupRejected); }

void utf8Budget(std::string& text, uint64_t budget) {
  cutTo(text, kolo_utf8_truncate(text.data(), text.size(), budget), kCleanupRejected);
}

void utf8Characters(std::string& text, uint64_t characters) {
  cutTo(text, kolo_utf8_char_offset(text.data(), text.size(), characters), kCleanupRejected);
}

ProviderTagSplit providerTagOfFileName(std::string_view fileName) {
  constexpr uint32_t kProviderFileNameKind = 41;
  std::array<KoloView, karaokeProviderCatalog.size()> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = KoloView{karaokeProviderCatalog[i].data(), karaokeProviderCatalog[i].size()};
  uint64_t offset = 0;
  uint64_t length = 0;
  uint8_t code[3] = {};
  uint64_t codeLength = 0;
  const NativeStatus status =
      kolo_provider_from_filename(reinterpret_cast<const uint8_t*>(fileName.data()), fileName.size(), table.data(),
                                  table.size(), &offset, &length, code, sizeof code, &codeLength);
  if (status.kind != 0) {
    noteRejection(kProviderFileNameKind, status.kind, status.position, fileName.size(), status.expected, status.actual);
    return {};
  }
  if (offset > fileName.size() || length > fileName.size() - offset || codeLength > sizeof code)
    throw std::runtime_error("Native provider file name ranges are invalid");
  return {std::string(fileName.substr(offset, length)), std::string(reinterpret_cast<const char*>(code), codeLength)};
}

bool cdgPacket(std::span<const uint8_t> packet, std::span<uint8_t> screen, std::span<uint8_t> palette,
               std::span<uint8_t> changeMap) {
  constexpr uint32_t kCdgPacketKind = 38;
  uint8_t changed = 0;
  const NativeStatus status =
      kolo_cdg_apply_packet(packet.data(), packet.size(), screen.data(), screen.size(), palette.data(),
                            palette.size(), changeMap.data(), changeMap.size(), &changed);
  if (status.kind != 0) {
    noteRejection(kCdgPacketKind, status.kind, status.position, packet.size(), status.expected, status.actual);
    throw std::invalid_argument("CDG packet buffer admission failed");
  }
  if (changed > 1) throw std::runtime_error("CDG packet change flag is invalid");
  return changed == 1;
}

}  // namespace kolo::core::media_calls
