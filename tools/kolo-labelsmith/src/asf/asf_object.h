// The ASF Header Object as a tree of objects: read from a caller stream,
// checked, changed attribute by attribute and written back byte for byte.
#pragma once

#include "stream/caller_stream.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kolo::asf {

using media::Result;
using media::Status;
using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;
using Guid = std::array<uint8_t, 16>;

// The stored form of a GUID written in its text form: the first three groups
// little-endian, the last eight bytes as written.
constexpr Guid guid(std::string_view text) {
  auto nibble = [](char c) -> uint8_t {
    return static_cast<uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  };
  std::array<uint8_t, 16> plain{};
  size_t n = 0;
  for (size_t i = 0; i + 1 < text.size() && n < 16;) {
    if (text[i] == '-') {
      ++i;
      continue;
    }
    plain[n++] = static_cast<uint8_t>(nibble(text[i]) << 4 | nibble(text[i + 1]));
    i += 2;
  }
  return Guid{plain[3], plain[2], plain[1], plain[0], plain[5], plain[4], plain[7], plain[6],
              plain[8], plain[9], plain[10], plain[11], plain[12], plain[13], plain[14], plain[15]};
}

inline constexpr Guid kHeaderGuid = guid("75B22630-668E-11CF-A6D9-00AA0062CE6C");
inline constexpr Guid kDataGuid = guid("75B22636-668E-11CF-A6D9-00AA0062CE6C");
inline constexpr Guid kFilePropertiesGuid = guid("8CABDCA1-A947-11CF-8EE4-00C00C205365");
inline constexpr Guid kContentDescriptionGuid = guid("75B22633-668E-11CF-A6D9-00AA0062CE6C");
inline constexpr Guid kExtendedContentGuid = guid("D2D0A440-E307-11D2-97F0-00A0C95EA850");
inline constexpr Guid kHeaderExtensionGuid = guid("5FBF03B5-A92E-11CF-8EE3-00C00C205365");
inline constexpr Guid kExtensionReservedGuid = guid("ABD3D211-A9BA-11CF-8EE6-00C00C205365");
inline constexpr Guid kMetadataGuid = guid("C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA");
inline constexpr Guid kMetadataLibraryGuid = guid("44231C94-9498-49D1-A141-1D134E457054");
inline constexpr Guid kMarkerGuid = guid("F487CD01-A951-11CF-8EE6-00C00C205365");
inline constexpr std::array<Guid, 4> kProtectionGuids{
    guid("2211B3FB-BD23-11D2-B4B7-00A0C955FC6E"), guid("2211B3FC-BD23-11D2-B4B7-00A0C955FC6E"),
    guid("298AE614-2622-4C17-B935-DAE07EE9289C"), guid("7A079BB6-DAA4-4E12-A5CA-91D38DC11A8D")};

inline constexpr uint64_t kMaxHeader = 16777216;
inline constexpr uint64_t kMaxEntries = 65536;

enum class AsfStorage : uint8_t { ExtendedContent = 0, Metadata = 1, MetadataLibrary = 2, ContentDescription = 3 };

enum AsfValueType : uint16_t { kText = 0, kByteArray = 1, kBool = 2, kDword = 3, kQword = 4, kWord = 5 };

struct AsfAttribute {
  std::string name;
  Bytes value;
  Bytes record;  // the whole encoded record in its storage's layout
  uint16_t language_index = 0;
  uint16_t stream_number = 0;
  uint16_t value_type = 0;
  AsfStorage storage = AsfStorage::ExtendedContent;

  bool operator==(const AsfAttribute&) const = default;
};

struct AsfRaw {
  Bytes payload;
  bool operator==(const AsfRaw&) const = default;
};

// The five Content Description strings, as stored (UTF-16LE).
inline constexpr std::array<std::string_view, 5> kContentFieldNames{"Title", "Author", "Copyright", "Description",
                                                                    "Rating"};
struct AsfContentDescription {
  std::array<Bytes, 5> strings;
  bool operator==(const AsfContentDescription&) const = default;
};

struct AsfAttributeList {
  std::vector<AsfAttribute> attributes;
  AsfStorage storage = AsfStorage::ExtendedContent;
  bool operator==(const AsfAttributeList&) const = default;
};

struct AsfObject;

struct AsfHeaderExtension {
  Guid reserved_guid{};
  uint16_t reserved_word = 0;
  std::vector<AsfObject> children;
};

using AsfBody = std::variant<AsfRaw, AsfContentDescription, AsfAttributeList, AsfHeaderExtension>;

struct AsfObject {
  Guid guid{};
  AsfBody body;
};

bool operator==(const AsfHeaderExtension& a, const AsfHeaderExtension& b);
bool operator==(const AsfObject& a, const AsfObject& b);

struct AsfHeader {
  std::vector<AsfObject> objects;
  std::vector<std::string> warnings;
  uint16_t reserved = 0x0201;
  bool read_only = false;
};

struct AsfFile {
  Bytes header_bytes;
  AsfHeader header;
};

Result<AsfFile> read_file(const media::CallerStream& stream);
Result<AsfHeader> parse_header(ByteSpan bytes, uint64_t physical_size);
Result<std::vector<AsfObject>> read_objects(ByteSpan bytes, unsigned depth, uint64_t& counter);
void review_objects(const std::vector<AsfObject>& objects, bool& read_only, std::vector<std::string>& warnings);

Result<Bytes> write_header(const AsfHeader& header);
Result<Bytes> write_objects(const std::vector<AsfObject>& objects);
uint64_t count_entries(const std::vector<AsfObject>& objects);

void add_attribute(std::vector<AsfObject>& objects, AsfAttribute attribute);
void remove_attributes(std::vector<AsfObject>& objects, std::string_view name);
std::vector<AsfAttribute> find_attributes(const std::vector<AsfObject>& objects, std::string_view name);

// Full Unicode lower-casing (final sigma included) of both names.
bool names_equal(std::string_view a, std::string_view b);
std::string lower_name(std::string_view name);

Result<std::string> decode_utf16(ByteSpan bytes);
Bytes encode_utf16(std::string_view text);
Result<std::string> read_terminated_utf16(ByteSpan bytes, size_t& position);
Result<uint64_t> read_qword(ByteSpan bytes, size_t offset);
Result<std::string> value_text(const AsfAttribute& attribute);

}  // namespace kolo::asf
