// TAK files: the metadata block chain with its CRCs, the end of the audio and
// the APEv2 tag behind it.
#pragma once

#include "ape/ape_tag.h"

namespace kolo::tak {

using media::Json;
using media::Result;

struct TakLayout {
  std::vector<ape::ApeItem> items;
  bool tag_read_only = false;
  uint64_t ape_offset = 0;
  uint64_t ape_size = 0;
  uint64_t native_audio_end = 0;
  bool last_frame_known = false;
  bool secondary_id3v1 = false;
};

inline constexpr uint64_t kMaxMetadata = 16777216;

// CRC-24 with polynomial 0x864CFB, initial 0xB704CE, no final inversion.
uint32_t crc24(std::span<const uint8_t> bytes);

Result<TakLayout> read_metadata(const media::CallerStream& stream);

// The APE report with the TAK keys set.
Json report(Json ape_report, const TakLayout& layout);

}  // namespace kolo::tak
