// Builds small ZIP archives for the reader's tests, fuzz seeds and benchmark.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kolo::skin::testing {

struct ZipMember {
  std::string name;
  std::string data;
  uint16_t method = 8;
  uint16_t flags = 0;
  int64_t declaredSize = -1;  // the real size when negative
  int64_t crcDelta = 0;
  uint64_t zeroBytes = 0;  // when set, the data is that many zero bytes, made only while written
};

inline void put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void put32(std::string& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

inline std::string rawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// `comment` follows the end record; `entries` overrides the declared count.
inline std::string buildZip(const std::vector<ZipMember>& members, const std::string& comment = {},
                            int entries = -1) {
  std::string out;
  std::string directory;
  for (const ZipMember& given : members) {
    ZipMember member = given.zeroBytes == 0
                           ? given
                           : ZipMember{given.name,         std::string(given.zeroBytes, '\0'),
                                       given.method,       given.flags,
                                       given.declaredSize, given.crcDelta};
    const std::string payload = member.method == 8 ? rawDeflate(member.data) : member.data;
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(member.data.data()),
                                    static_cast<uInt>(member.data.size())) +
                              member.crcDelta);
    const uint32_t size = member.declaredSize < 0 ? static_cast<uint32_t>(member.data.size())
                                                  : static_cast<uint32_t>(member.declaredSize);
    const uint32_t offset = static_cast<uint32_t>(out.size());
    out += "PK\x03\x04";
    out.append(22, '\0');
    put16(out, static_cast<uint32_t>(member.name.size()));
    put16(out, 0);
    out += member.name + payload;
    directory += "PK\x01\x02";
    directory.append(4, '\0');
    put16(directory, member.flags);
    put16(directory, member.method);
    directory.append(4, '\0');
    put32(directory, crc);
    put32(directory, static_cast<uint32_t>(payload.size()));
    put32(directory, size);
    put16(directory, static_cast<uint32_t>(member.name.size()));
    directory.append(12, '\0');
    put32(directory, offset);
    directory += member.name;
  }
  const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
  out += directory;
  out += "PK\x05\x06";
  out.append(6, '\0');
  put16(out, entries < 0 ? static_cast<uint32_t>(members.size()) : static_cast<uint32_t>(entries));
  put32(out, static_cast<uint32_t>(directory.size()));
  put32(out, directoryOffset);
  put16(out, static_cast<uint32_t>(comment.size()));
  return out + comment;
}

}  // namespace kolo::skin::testing
