#include "id3/id3_text.h"

#include "native/utf8.h"
#include "text/unicode_text.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace kolo::lib {
namespace {

std::string latin1_to_utf8(Bytes bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

Result<std::string> utf16_to_utf8(Bytes bytes, bool big_endian) {
  if (bytes.size() % 2 != 0) return fail("Odd-length UTF-16 ID3 text");
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    const uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
    units[i] = static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  }
  // Tags are at most 16 MiB, so both lengths fit ICU's 32-bit counts.
  std::string out(units.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, units.data(),
              static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return fail("Invalid UTF-16 ID3 text");
  out.resize(static_cast<size_t>(length));
  return out;
}

Result<std::string> decode_untrimmed(Bytes bytes, uint8_t encoding) {
  switch (encoding) {
    case 0:
      return latin1_to_utf8(bytes);
    case 1:
      if (!has_byte_order_mark(bytes)) return fail("UTF-16 ID3 text requires a BOM");
      return utf16_to_utf8(bytes.subspan(2), bytes[0] == 0xFE);
    case 2:
      return utf16_to_utf8(bytes, true);
    case 3: {
      std::string text(bytes.begin(), bytes.end());
      if (!native::utf8_valid(text)) return fail("Invalid UTF-8 ID3 text");
      return text;
    }
    default:
      return fail("Unsupported ID3 text encoding");
  }
}

}  // namespace

Result<std::string> decode_id3_text(Bytes bytes, uint8_t encoding) {
  auto text = decode_untrimmed(bytes, encoding);
  if (text) {
    // In UTF-8 a zero byte is always the whole character U+0000.
    std::string& s = *text;
    while (!s.empty() && s.back() == '\0') s.pop_back();
  }
  return text;
}

Result<std::string> decode_id3_value(Bytes bytes, uint8_t encoding) {
  auto text = decode_id3_text(bytes, encoding);
  if (!text) return text;
  std::string& s = *text;
  const std::string_view trimmed = text::trim_white_space(s);  // a part of `s`
  s.erase(static_cast<size_t>(trimmed.data() - s.data()) + trimmed.size());
  s.erase(0, static_cast<size_t>(trimmed.data() - s.data()));
  return text;
}

std::vector<uint8_t> encode_id3_text(std::string_view text, unsigned version) {
  if (version == 4) {
    std::vector<uint8_t> out(text.size() + 1, 3);
    std::copy(text.begin(), text.end(), out.begin() + 1);
    return out;
  }
  std::vector<uint8_t> out{1, 0xFF, 0xFE};
  out.reserve(text.size() * 2 + 3);
  for (char32_t c : text::to_chars(text)) {
    char16_t units[2];
    size_t n = 0;
    U16_APPEND_UNSAFE(units, n, static_cast<UChar32>(c));
    for (size_t i = 0; i < n; ++i) {
      out.push_back(static_cast<uint8_t>(units[i] & 0xFF));
      out.push_back(static_cast<uint8_t>(units[i] >> 8));
    }
  }
  return out;
}

Result<CommentParts> parse_comment(Bytes payload) {
  if (payload.size() < 4) return fail("Truncated ID3 comment");
  const size_t unit = terminator_width(payload[0]);
  for (size_t i = 4; i + unit <= payload.size(); i += unit) {
    if (payload[i] == 0 && (unit == 1 || payload[i + 1] == 0)) {
      return CommentParts{payload.subspan(4, i - 4), payload.subspan(i + unit)};
    }
  }
  return fail("Missing ID3 comment descriptor terminator");
}

}  // namespace kolo::lib
