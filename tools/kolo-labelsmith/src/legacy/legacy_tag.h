// Leading ID3v2 tags the ordinary reader refuses (ID3v2.2, header flags,
// flagged frames), read completely and normalised into an ordinary tag with
// notes on what the normalisation changed. Nothing here edits a file.
#pragma once

#include "id3/id3_tag.h"

#include <optional>
#include <string>
#include <vector>

namespace kolo::legacy {

using lib::Bytes;
using lib::Result;

struct LegacyTag {
  lib::Id3Tag tag;  // normalised frames laid out for the target version
  std::vector<std::string> sourceFrameIds;
  std::vector<std::vector<std::string>> frameNormalization;
  std::vector<std::string> normalizationNotes;
  std::vector<uint8_t> sourceBytes;  // the whole source tag as stored
  uint8_t sourceVersion = 0;
  uint8_t sourceFlags = 0;
};

struct ExtendedHeaderInfo {
  size_t length = 0;
  std::optional<uint32_t> padding_size;
  std::optional<uint32_t> crc;
  std::vector<std::string> notes;
};

// The whole tag length (footer included), or 0 when the span holds no tag.
Result<uint32_t> parse_header(Bytes span);

Result<LegacyTag> parse_tag(Bytes span);

Result<ExtendedHeaderInfo> parse_extended_header(Bytes body, uint8_t version, bool flag_set);

Result<std::vector<uint8_t>> remove_unsynchronization(Bytes bytes);

// The ID3v2.3 identifier of an ID3v2.2 one, or nullopt.
std::optional<std::string> v22_frame_id(std::string_view id);

std::vector<uint8_t> encode_frame(std::string_view id, Bytes payload, uint8_t status, uint8_t format,
                                  uint8_t version);

}  // namespace kolo::legacy
