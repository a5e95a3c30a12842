#include "rich/user_text.h"

#include "compat/text_values.h"

namespace kolo::rich {

Result<TerminatedText> read_terminated_text(Bytes bytes, uint8_t encoding) {
  const size_t unit = lib::terminator_width(encoding);
  for (size_t i = 0; i + unit <= bytes.size(); i += unit) {
    if (bytes[i] == 0 && (unit == 1 || bytes[i + 1] == 0)) {
      return TerminatedText{bytes.first(i), bytes.subspan(i + unit)};
    }
  }
  return lib::fail("Missing text terminator");
}

Result<UserText> read_user_text(const lib::Id3Frame& frame) {
  const Bytes content = frame.body();
  if (content.empty()) return lib::fail("Empty user text");
  const uint8_t encoding = content[0];
  auto split = read_terminated_text(content.subspan(1), encoding);
  if (!split) return split.failure();
  auto description = compat::decode_text_value(split->text, encoding, {});
  if (!description) return description.failure();
  auto values = compat::decode_text_values(split->remaining, encoding, split->text);
  if (!values) return values.failure();
  UserText out{std::move(*description), {}};
  for (size_t i = 0; i < values->size(); ++i) {
    if (i > 0) out.value.push_back('\0');
    out.value += (*values)[i];
  }
  return out;
}

std::vector<std::string> split_nul(std::string_view joined) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t nul = joined.find('\0', start);
    pieces.emplace_back(joined.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) return pieces;
    start = nul + 1;
  }
}

void write_frame(std::vector<uint8_t>& body, std::string_view id, Bytes content, unsigned version) {
  const auto size = static_cast<uint32_t>(content.size());
  body.insert(body.end(), id.begin(), id.end());
  if (version == 4) {
    body.insert(body.end(), {static_cast<uint8_t>((size >> 21) & 0x7F), static_cast<uint8_t>((size >> 14) & 0x7F),
                             static_cast<uint8_t>((size >> 7) & 0x7F), static_cast<uint8_t>(size & 0x7F)});
  } else {
    body.insert(body.end(), {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                             static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
  }
  body.insert(body.end(), {0, 0});
  body.insert(body.end(), content.begin(), content.end());
}

}  // namespace kolo::rich
