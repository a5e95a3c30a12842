// Hand-built ASF files: a Header Object around chosen objects, then a Data Object.
#pragma once

#include "asf/asf_object.h"
#include "support/byte_fields.h"

#include <string>
#include <vector>

namespace kolo::testing {

inline ByteVec guid_bytes(const asf::Guid& g) { return ByteVec(g.begin(), g.end()); }

inline ByteVec asf_object(const asf::Guid& g, const ByteVec& payload) {
  return guid_bytes(g) + le_bytes(payload.size() + 24, 8) + payload;
}

// UTF-16LE of ASCII text with a terminator.
inline ByteVec utf16(std::string_view text, bool terminated = true) {
  ByteVec out;
  for (char c : text) out = out + ByteVec{static_cast<uint8_t>(c), 0};
  return terminated ? out + ByteVec{0, 0} : out;
}

inline ByteVec content_description(const std::vector<std::string>& five) {
  ByteVec lengths, strings;
  for (const auto& s : five) {
    const ByteVec u = s.empty() ? ByteVec{} : utf16(s);
    lengths = lengths + le_bytes(u.size(), 2);
    strings = strings + u;
  }
  return asf_object(asf::kContentDescriptionGuid, lengths + strings);
}

struct Descriptor {
  std::string name;
  ByteVec value;
  uint16_t type = 0;
};

inline ByteVec extended_record(const Descriptor& d) {
  const ByteVec name = utf16(d.name);
  return le_bytes(name.size(), 2) + name + le_bytes(d.type, 2) + le_bytes(d.value.size(), 2) + d.value;
}

inline ByteVec metadata_record(const Descriptor& d, uint16_t language = 0, uint16_t stream = 0) {
  const ByteVec name = utf16(d.name);
  return le_bytes(language, 2) + le_bytes(stream, 2) + le_bytes(name.size(), 2) + le_bytes(d.type, 2) + le_bytes(d.value.size(), 4) +
         name + d.value;
}

inline ByteVec extended_content(const std::vector<Descriptor>& list) {
  ByteVec payload = le_bytes(list.size(), 2);
  for (const auto& d : list) payload = payload + extended_record(d);
  return asf_object(asf::kExtendedContentGuid, payload);
}

inline ByteVec library(const std::vector<ByteVec>& records) {
  ByteVec payload = le_bytes(records.size(), 2);
  for (const auto& r : records) payload = payload + r;
  return asf_object(asf::kMetadataLibraryGuid, payload);
}

inline ByteVec header_extension(const ByteVec& children, uint16_t word = 6) {
  return asf_object(asf::kHeaderExtensionGuid,
                    guid_bytes(asf::kExtensionReservedGuid) + le_bytes(word, 2) + le_bytes(children.size(), 4) + children);
}

inline ByteVec file_properties(uint64_t file_size, uint32_t flags, size_t extra) {
  return asf_object(asf::kFilePropertiesGuid, ByteVec(16, 0xAB) + le_bytes(file_size, 8) + ByteVec(8, 0) +
                                                   le_bytes(1, 8) + ByteVec(24, 0) + le_bytes(flags, 4) +
                                                   ByteVec(12 + extra, 0));
}

struct AsfOptions {
  uint32_t flags = 2;
  int size_delta = 0;       // File Size field minus the real size
  uint16_t data_reserved = 0x0101;
  ByteVec trailer;          // objects after the Data Object
  int count_delta = 0;
  size_t properties_extra = 0;  // bytes beyond the 80 of the File Properties payload
};

// Options changed by `set`, so each case names only what it changes.
template <class Set>
AsfOptions opts(Set set) {
  AsfOptions o;
  set(o);
  return o;
}

inline ByteVec data_object(uint16_t reserved = 0x0101) {
  return guid_bytes(asf::kDataGuid) + le_bytes(50, 8) + ByteVec(16, 0xAB) + le_bytes(1, 8) + le_bytes(reserved, 2);
}

// A complete file: Header (File Properties first, then `objects`), Data, trailer.
inline ByteVec asf_file(const std::vector<ByteVec>& objects, const AsfOptions& o = {}) {
  ByteVec rest;
  for (const auto& obj : objects) rest = rest + obj;
  const size_t header_size = 30 + 104 + o.properties_extra + rest.size();
  const uint64_t total = header_size + 50 + o.trailer.size();
  const ByteVec fp = file_properties(total + static_cast<uint64_t>(o.size_delta), o.flags, o.properties_extra);
  return guid_bytes(asf::kHeaderGuid) + le_bytes(header_size, 8) + le_bytes(objects.size() + 1 + o.count_delta, 4) +
         ByteVec{1, 2} + fp + rest + data_object(o.data_reserved) + o.trailer;
}

}  // namespace kolo::testing
