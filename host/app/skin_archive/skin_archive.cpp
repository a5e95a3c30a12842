#include "skin_archive/skin_archive.h"

#include "zip_metadata/zip_bytes.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace kolo::skin {
namespace {

constexpr uint64_t endRecordBytes = 22;
constexpr uint64_t directoryEntryBytes = 46;
constexpr uint64_t localHeaderBytes = 30;
constexpr size_t streamBufferBytes = 64 * 1024;

const char* const notReadable = "Skin archive is not a readable ZIP/WSZ file";
const char* const directoryUnsupported = "Skin archive directory is not supported";
const char* const directoryDamaged = "Skin archive directory is damaged";
const char* const unsupportedEntries = "Skin archive contains unsupported entries";
const char* const headersDamaged = "Skin archive file headers are damaged";
const char* const dataDamaged = "Skin archive entry data is damaged";
const char* const integrityFailed = "Skin archive failed integrity checks";

using kolo::zip_metadata::detail::le16;
using kolo::zip_metadata::detail::le32;

bool hasSignature(std::span<const uint8_t> bytes, uint64_t at, uint8_t third, uint8_t fourth) {
  return at + 4 <= bytes.size() && bytes[at] == 'P' && bytes[at + 1] == 'K' &&
         bytes[at + 2] == third && bytes[at + 3] == fourth;
}

std::string memberName(std::span<const uint8_t> bytes) {
  std::string name(bytes.begin(), bytes.end());
  for (char& c : name) {
    if (c == '\\') c = '/';
    // Only ASCII folds: the used names are ASCII and others are never kept.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

struct Inflated {
  bool complete = false;
  uint64_t length = 0;
  uint32_t crc = 0;
};

// Raw deflate, checked to end exactly at `expected` bytes. Bytes go to `kept`
// when given; otherwise they pass through a small buffer for the CRC only.
Inflated inflateMember(std::span<const uint8_t> compressed, uint64_t expected, std::string* kept) {
  Inflated result;
  result.crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return result;
  std::array<uint8_t, streamBufferBytes> buffer;
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&stream, Z_FINISH);
    const size_t produced = buffer.size() - stream.avail_out;
    if (result.length + produced > expected) break;
    result.length += produced;
    result.crc =
        static_cast<uint32_t>(crc32(result.crc, buffer.data(), static_cast<uInt>(produced)));
    if (kept) kept->append(reinterpret_cast<const char*>(buffer.data()), produced);
    if (status == Z_BUF_ERROR && produced > 0) status = Z_OK;  // output buffer was full
  }
  result.complete = status == Z_STREAM_END && result.length == expected;
  inflateEnd(&stream);
  return result;
}

SkinArchiveResult failure(const char* message) { return {std::nullopt, message}; }

}  // namespace

bool isClassicSkinMemberName(const std::string& name) {
  static const std::array<const char*, 7> names{"main.bmp",     "pledit.bmp",   "eqmain.bmp",
                                                "cbuttons.bmp", "titlebar.bmp", "viscolor.txt",
                                                "pledit.txt"};
  return std::any_of(names.begin(), names.end(),
                     [&name](const char* used) { return name == used; });
}

SkinArchiveResult readSkinArchiveBytes(std::span<const uint8_t> archive) {
  const uint64_t size = archive.size();
  if (size < endRecordBytes) return failure(notReadable);
  // Searched down to offset 0: an archive comment may be of any length.
  std::optional<uint64_t> end;
  for (uint64_t at = size - endRecordBytes + 1; at-- > 0;) {
    if (hasSignature(archive, at, 5, 6)) {
      end = at;
      break;
    }
  }
  if (!end || *end + endRecordBytes > size) return failure(notReadable);
  const uint64_t count = le16(archive, *end + 10);
  const uint64_t directorySize = le32(archive, *end + 12);
  const uint64_t directoryOffset = le32(archive, *end + 16);
  if (count > maximumArchiveEntries || directoryOffset > size || directorySize > size ||
      directoryOffset + directorySize > size) {
    return failure(directoryUnsupported);
  }
  ClassicSkinFiles files;
  uint64_t position = directoryOffset;
  for (uint64_t entry = 0; entry < count; ++entry) {
    if (position > size || position + directoryEntryBytes > size ||
        !hasSignature(archive, position, 1, 2)) {
      return failure(directoryDamaged);
    }
    const uint16_t flags = le16(archive, position + 8);
    const uint16_t method = le16(archive, position + 10);
    const uint32_t crc = le32(archive, position + 16);
    const uint64_t compressedSize = le32(archive, position + 20);
    const uint64_t uncompressedSize = le32(archive, position + 24);
    const uint64_t nameLength = le16(archive, position + 28);
    const uint64_t extraLength = le16(archive, position + 30);
    const uint64_t commentLength = le16(archive, position + 32);
    const uint64_t localOffset = le32(archive, position + 42);
    const uint64_t nameStart = position + directoryEntryBytes;
    if ((flags & 1) != 0 || uncompressedSize > maximumMemberBytes ||
        nameStart + nameLength > size ||
        nameStart + nameLength + extraLength + commentLength > size ||
        localOffset + localHeaderBytes > size) {
      return failure(unsupportedEntries);
    }
    const std::string name = memberName(archive.subspan(nameStart, nameLength));
    position = nameStart + nameLength + extraLength + commentLength;
    if (name.ends_with('/') || name.find("../") != std::string::npos || name.starts_with('/'))
      continue;
    if (!hasSignature(archive, localOffset, 3, 4)) return failure(headersDamaged);
    const uint64_t dataStart = localOffset + localHeaderBytes + le16(archive, localOffset + 26) +
                               le16(archive, localOffset + 28);
    if (dataStart > size || compressedSize > size || dataStart + compressedSize > size)
      return failure(dataDamaged);
    const std::span<const uint8_t> data = archive.subspan(dataStart, compressedSize);
    const std::string component = name.substr(name.rfind('/') + 1);
    const bool keep = isClassicSkinMemberName(component);
    std::string bytes;
    uint64_t length = 0;
    uint32_t dataCrc = 0;
    if (method == 0) {
      length = data.size();
      dataCrc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
      if (keep) bytes.assign(data.begin(), data.end());
    } else if (method == 8) {
      if (keep) bytes.reserve(uncompressedSize);
      const Inflated inflated = inflateMember(data, uncompressedSize, keep ? &bytes : nullptr);
      // An incomplete stream counts as empty data.
      length = inflated.complete ? inflated.length : 0;
      dataCrc = inflated.complete ? inflated.crc : static_cast<uint32_t>(crc32(0, nullptr, 0));
      if (!inflated.complete) bytes.clear();
    } else {
      continue;
    }
    if (length != uncompressedSize || dataCrc != crc) return failure(integrityFailed);
    if (keep) files[component] = std::move(bytes);
  }
  return {std::move(files), {}};
}

}  // namespace kolo::skin
