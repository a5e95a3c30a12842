#include "boundary/boundary.h"

#include "media_header/media_header.h"
#include "native/entry.h"

#include <algorithm>
#include <optional>

namespace {

using namespace kolo::native;
using Bytes = std::span<const uint8_t>;

constexpr uint64_t kClassTableSize = 256;

uint8_t lower_ascii(uint8_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool contains_lowered(Bytes data, Bytes needle) {
  if (needle.size() > data.size()) return false;
  for (size_t at = 0; at + needle.size() <= data.size(); ++at) {
    if (std::equal(needle.begin(), needle.end(), data.begin() + at,
                   [](uint8_t n, uint8_t d) { return n == lower_ascii(d); })) {
      return true;
    }
  }
  return false;
}

uint64_t file_name_offset(Bytes data) {
  for (size_t i = data.size(); i > 0; --i) {
    if (data[i - 1] == '/' || data[i - 1] == '\\') return i;
  }
  return 0;
}

bool is_code_punctuation(uint8_t c) { return c == '-' || c == '.' || c == '_'; }

// A disc and track code standing in for a title: 12345, SC-8101-05.
bool is_code_like(Bytes data, const uint8_t* classes) {
  if (data.empty() || data.size() > 18) return false;
  bool digit = false, letter = false, punctuation = false;
  for (uint8_t c : data) {
    const uint8_t cls = classes[c];
    if (cls & KOLO_CLASS_DIGIT) {
      digit = true;
    } else if (cls & KOLO_CLASS_LETTER) {
      letter = true;
    } else if (is_code_punctuation(c)) {
      punctuation = true;
    } else {
      return false;
    }
  }
  return digit && (punctuation || !letter);
}

// The result of one operation, or the status that refuses it.
struct Outcome {
  NativeStatus status = ok();
  uint64_t value = 0;
};

Outcome answer(uint64_t value) { return {ok(), value}; }

Outcome run(uint32_t operation, Bytes data, const void* needle, int64_t needle_length,
            const uint8_t* classes) {
  namespace mh = kolo::media_header;
  switch (operation) {
    case KOLO_BOUNDARY_BIG_ENDIAN_U32:
      if (data.size() < 4) return {too_large(4, data.size())};
      return answer(uint64_t{data[0]} << 24 | uint64_t{data[1]} << 16 | uint64_t{data[2]} << 8 |
                    data[3]);
    case KOLO_BOUNDARY_MP4_BRAND:
      return answer(mh::is_mp4_brand(data));
    case KOLO_BOUNDARY_MPEG_FRAME_HEADER:
      if (data.size() < 4) return {too_large(4, data.size())};
      return answer(mh::is_mpeg_audio_frame_header(data));
    case KOLO_BOUNDARY_ID3V2_TAG_SIZE:
      if (data.size() < 10) return {too_large(10, data.size())};
      return answer(mh::id3v2_tag_size(data));
    case KOLO_BOUNDARY_CONTAINS_WORD: {
      const auto length = static_cast<uint64_t>(needle_length);
      if (needle_length < 0) return {invalid_argument(length)};
      auto word = view(needle, length);
      if (!word) return {invalid_argument(length)};
      return answer(contains_lowered(data, *word));
    }
    case KOLO_BOUNDARY_FILE_NAME_OFFSET:
      return answer(file_name_offset(data));
    case KOLO_BOUNDARY_ANY_DIGIT:
      if (!classes) return {invalid_argument(kClassTableSize)};
      return answer(std::any_of(data.begin(), data.end(),
                                [&](uint8_t c) { return classes[c] & KOLO_CLASS_DIGIT; }));
    case KOLO_BOUNDARY_CODE_LIKE:
      if (!classes) return {invalid_argument(kClassTableSize)};
      return answer(is_code_like(data, classes));
    case KOLO_BOUNDARY_MP4_FILE_HEADER:
      return answer(mh::is_mp4_file_header(data));
    default:
      return {status(StatusKind::Malformed, 0, 0, operation)};
  }
}

uint64_t controls_to_space(std::span<uint8_t> text) {
  for (auto& c : text) {
    if (c <= 0x20 || c == 0x7F) c = ' ';
  }
  return text.size();
}

uint64_t collapse_spaces(std::span<uint8_t> text) {
  size_t out = 0;
  for (size_t in = 0; in < text.size(); ++in) {
    if (text[in] == ' ' && out > 0 && text[out - 1] == ' ') continue;
    text[out++] = text[in];
  }
  return out;
}

}  // namespace

extern "C" NativeStatus kolo_media_header_admit(uint32_t operation, const void* data,
                                                uint64_t data_length, const void* needle,
                                                int64_t needle_length, const uint8_t* class_table,
                                                uint64_t* result_out) {
  if (!result_out) return invalid_argument();
  auto bytes = view(data, data_length);
  if (!bytes) return invalid_argument(data_length);
  const Outcome outcome = run(operation, *bytes, needle, needle_length, class_table);
  if (is_ok(outcome.status)) *result_out = outcome.value;
  return outcome.status;
}

extern "C" NativeStatus kolo_boundary_sanitize(uint32_t operation, void* text, uint64_t length,
                                               uint64_t* new_length_out) {
  if (!new_length_out) return invalid_argument();
  if (!view(text, length)) return invalid_argument(length);
  std::span<uint8_t> bytes(static_cast<uint8_t*>(text), text ? static_cast<size_t>(length) : 0);
  switch (operation) {
    case KOLO_BOUNDARY_CONTROLS_TO_SPACE:
      *new_length_out = controls_to_space(bytes);
      return ok();
    case KOLO_BOUNDARY_COLLAPSE_SPACES:
      *new_length_out = collapse_spaces(bytes);
      return ok();
    default:
      return status(StatusKind::Malformed, 0, 0, operation);
  }
}
