// Hand-built DSDIFF files: chunks with their pad bytes inside one form.
#pragma once

#include "support/byte_fields.h"

#include <string>
#include <vector>

namespace kolo::testing {

inline ByteVec dff_chunk(std::string_view id, const ByteVec& payload, uint8_t pad = 0) {
  ByteVec out = text_bytes(id) + be_bytes(payload.size(), 8) + payload;
  if (payload.size() & 1) out.push_back(pad);
  return out;
}

inline ByteVec fver(uint8_t minor = 5) { return dff_chunk("FVER", ByteVec{1, minor, 0, 0}); }

inline ByteVec cmpr(std::string_view type = "DSD ", std::string_view name = "not compressed") {
  return dff_chunk("CMPR", text_bytes(type) + ByteVec{static_cast<uint8_t>(name.size())} + text_bytes(name));
}

inline ByteVec chnl(uint16_t channels = 2) {
  ByteVec payload = be_bytes(channels, 2);
  for (uint16_t i = 0; i < channels; ++i) payload = payload + text_bytes("C000");
  return dff_chunk("CHNL", payload);
}

inline ByteVec prop(const ByteVec& extra = {}, const ByteVec& compression = cmpr(), const ByteVec& channels = chnl(),
                    uint32_t rate = 2822400) {
  return dff_chunk("PROP", text_bytes("SND ") + dff_chunk("FS  ", be_bytes(rate, 4)) + channels + compression + extra);
}

inline ByteVec dsd_sound(size_t n = 8) { return dff_chunk("DSD ", ByteVec(n, 0x69)); }

inline ByteVec native_text(std::string_view id, std::string_view text) {
  return dff_chunk(id, be_bytes(text.size(), 4) + text_bytes(text));
}

inline ByteVec diin(const ByteVec& locals) { return dff_chunk("DIIN", locals); }

inline ByteVec dff_file(const ByteVec& chunks, int64_t form_delta = 0) {
  return text_bytes("FRM8") + be_bytes(chunks.size() + 4 + static_cast<uint64_t>(form_delta), 8) + text_bytes("DSD ") +
         chunks;
}

inline ByteVec plain_dff(const ByteVec& after = {}) { return dff_file(fver() + prop() + dsd_sound() + after); }

inline ByteVec id3v24(const ByteVec& frames, size_t padding = 0) {
  return text_bytes("ID3") + ByteVec{4, 0, 0} + size_bytes(static_cast<uint32_t>(frames.size() + padding), 4) +
         frames + ByteVec(padding, 0);
}

// A DST chunk declaring `declared` frames and holding `frames`, the first
// `crcs` of them each followed by a CRC chunk.
inline ByteVec dst_sound(int frames, int crcs, uint32_t declared = 3) {
  ByteVec locals = dff_chunk("FRTE", be_bytes(declared, 4) + be_bytes(75, 2));
  for (int i = 0; i < frames; ++i) {
    locals = locals + dff_chunk("DSTF", ByteVec{1, 2, 3});
    if (i < crcs) locals = locals + dff_chunk("DSTC", ByteVec(4, 0));
  }
  return dff_chunk("DST ", locals);
}

inline ByteVec dst_file(const ByteVec& sound, const ByteVec& after = {}) {
  return dff_file(fver() + prop({}, cmpr("DST ")) + sound + after);
}

}  // namespace kolo::testing
