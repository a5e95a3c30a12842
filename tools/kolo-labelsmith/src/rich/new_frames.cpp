#include "rich/new_frames.h"

namespace kolo::rich {

void append_text(std::vector<uint8_t>& out, std::string_view text, unsigned version) {
  const std::vector<uint8_t> encoded = lib::encode_id3_text(text, version);
  out.insert(out.end(), encoded.begin() + 1, encoded.end());
}

void append_terminator(std::vector<uint8_t>& out, unsigned version) {
  out.insert(out.end(), version == 4 ? 1 : 2, 0);
}

std::vector<uint8_t> start_tag() { return std::vector<uint8_t>(kTagHeaderSize, 0); }

void finish_tag(std::vector<uint8_t>& tag, unsigned version) {
  const auto size = static_cast<uint32_t>(tag.size() - kTagHeaderSize);
  const uint8_t header[kTagHeaderSize] = {'I',
                                          'D',
                                          '3',
                                          static_cast<uint8_t>(version),
                                          0,
                                          0,
                                          static_cast<uint8_t>((size >> 21) & 0x7F),
                                          static_cast<uint8_t>((size >> 14) & 0x7F),
                                          static_cast<uint8_t>((size >> 7) & 0x7F),
                                          static_cast<uint8_t>(size & 0x7F)};
  std::copy(header, header + kTagHeaderSize, tag.begin());
}

}  // namespace kolo::rich
