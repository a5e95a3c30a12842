// The MP4 item list (moov/udta/meta/ilst): its model, a bounded scan of the
// box tree, the reader and the bounds of a list.
#pragma once

#include "stream/caller_stream.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kolo::ilst {

using media::Result;
using media::Status;
using Bytes = std::vector<uint8_t>;

struct Freeform {
  std::string mean;
  std::string name;
  bool operator==(const Freeform&) const = default;
};
using Code = std::array<uint8_t, 4>;
using Mp4Ident = std::variant<Code, Freeform>;

enum class MimeKind { Png, Jpeg, Tiff, Bmp, Gif, Other, None };

struct Utf8 { std::string text; bool operator==(const Utf8&) const = default; };
struct Utf16 { std::string text; bool operator==(const Utf16&) const = default; };  // held as UTF-8
struct Picture {
  Bytes data;
  MimeKind mime = MimeKind::None;
  std::string other_mime;
  uint32_t type = 0;
  std::string description;
  bool operator==(const Picture&) const = default;
};
struct Signed { int64_t value; bool operator==(const Signed&) const = default; };
struct Unsigned { uint64_t value; bool operator==(const Unsigned&) const = default; };
struct Boolean { bool value; bool operator==(const Boolean&) const = default; };
struct Other { uint32_t code; Bytes data; bool operator==(const Other&) const = default; };
using Mp4Value = std::variant<Utf8, Utf16, Picture, Signed, Unsigned, Boolean, Other>;

struct Mp4Item {
  Mp4Ident ident;
  std::vector<Mp4Value> values;
  bool operator==(const Mp4Item&) const = default;
};
using ItemList = std::vector<Mp4Item>;

struct ScanState {
  uint64_t boxes_read = 0;
  bool ilst_seen = false;
  bool flagged = false;
};

struct BoxHeader {
  uint64_t payload_start;
  Code type;
  uint64_t box_end;
};

inline constexpr const char* kBoundsMessage = "MP4 metadata exceeds 16 MiB/65536 atoms";
inline constexpr uint64_t kIlstLimit = 16777216;

Code code(const char (&text)[5]);
std::string ident_text(const Mp4Ident& ident);
bool is_code(const Mp4Ident& ident, const char (&text)[5]);
// Items whose one-byte integer reads as a boolean.
bool is_flag_item(const Mp4Ident& ident);

Result<BoxHeader> read_box_header(const media::CallerStream& stream, uint64_t start, uint64_t end,
                                  ScanState& state);
Status scan_boxes(const media::CallerStream& stream, uint64_t start, uint64_t end, int depth,
                  ScanState& state);
// The items of the file's item list in file order; an empty list without one.
Result<ItemList> read_atoms(const media::CallerStream& stream);
// Items from the payload of an ilst box.
Result<ItemList> parse_item_list(std::span<const uint8_t> payload);
Status check_bounds(const ItemList& items);
bool atoms_equal(const ItemList& a, const ItemList& b);

}  // namespace kolo::ilst
