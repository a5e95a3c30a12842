// Hand-made MP4 boxes for tests, built as byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::testing::mp4 {

inline std::string be32(uint64_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (24 - 8 * i));
  return out;
}

inline std::string box(std::string_view type, std::string_view payload) {
  return be32(payload.size() + 8) + std::string(type) + std::string(payload);
}

// A 64-bit sized box (size field 1).
inline std::string large_box(std::string_view type, std::string_view payload) {
  const uint64_t size = payload.size() + 16;
  return be32(1) + std::string(type) + be32(size >> 32) + be32(size & 0xFFFFFFFF) + std::string(payload);
}

inline std::string data(uint32_t type, std::string_view value, uint8_t version = 0, uint32_t locale = 0) {
  return box("data", std::string(1, static_cast<char>(version)) + be32(type).substr(1) + be32(locale) +
                         std::string(value));
}

inline std::string text(std::string_view value) { return data(1, value); }

inline std::string item(std::string_view code, std::string_view children) { return box(code, children); }

inline std::string freeform(std::string_view mean, std::string_view name, std::string_view children) {
  return box("----", box("mean", be32(0) + std::string(mean)) + box("name", be32(0) + std::string(name)) +
                         std::string(children));
}

inline std::string hdlr() { return box("hdlr", be32(0) + be32(0) + "mdirappl" + std::string(9, '\0')); }

inline std::string meta(std::string_view children, uint32_t word = 0) {
  return box("meta", be32(word) + std::string(children));
}

// ftyp, then moov holding udta/meta/ilst, then a small mdat.
inline std::string file(std::string_view ilst_payload) {
  return box("ftyp", "M4A \0\0\0\0M4A " + std::string()) +
         box("moov", box("udta", meta(hdlr() + box("ilst", ilst_payload)))) + box("mdat", "audio");
}

inline std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace kolo::testing::mp4
