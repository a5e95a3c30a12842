#include "asf/asf_object.h"

#include "container/byte_io.h"
#include "media/text.h"
#include "native/utf8.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace kolo::asf {
namespace {

using container::le;
using container::put_le;
using media::fail;

constexpr const char* kTruncatedValue = "Truncated ASF value";
constexpr const char* kTruncatedWord = "Truncated ASF WORD";
constexpr const char* kTruncatedDword = "Truncated ASF DWORD";
constexpr const char* kProtected = "Protected/signed ASF is read only";
constexpr const char* kMarkers = "ASF markers need offset-aware review; retained read only";

Guid guid_at(ByteSpan bytes, size_t at) {
  Guid g{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 16, g.begin());
  return g;
}

bool is_protection(const Guid& g) {
  return std::find(kProtectionGuids.begin(), kProtectionGuids.end(), g) != kProtectionGuids.end();
}

void record(bool& read_only, std::vector<std::string>& warnings, std::string text) {
  warnings.push_back(std::move(text));
  read_only = true;
}

Bytes copy(ByteSpan bytes, size_t from, size_t length) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
}

Result<AsfAttribute> read_extended_record(ByteSpan p, size_t& r) {
  const size_t n = p.size();
  if (r + 2 > n) return fail(kTruncatedWord);
  const size_t name_length = le(p, r, 2);
  if (r + 2 + name_length > n) return fail(kTruncatedValue);
  auto name = decode_utf16(p.subspan(r + 2, name_length));
  if (!name) return name.failure();
  if (name->empty()) return fail("Empty ASF attribute name");
  const size_t t = r + 2 + name_length;
  if (t + 4 > n) return fail(kTruncatedWord);
  AsfAttribute a;
  a.name = std::move(*name);
  a.value_type = static_cast<uint16_t>(le(p, t, 2));
  const size_t value_length = le(p, t + 2, 2);
  if (t + 4 + value_length > n) return fail(kTruncatedValue);
  a.value = copy(p, t + 4, value_length);
  a.record = copy(p, r, t + 4 + value_length - r);
  a.storage = AsfStorage::ExtendedContent;
  r = t + 4 + value_length;
  return a;
}

Result<AsfAttribute> read_metadata_record(ByteSpan p, size_t& r, AsfStorage storage) {
  const size_t n = p.size();
  if (r + 8 > n) return fail(kTruncatedWord);
  if (r + 12 > n) return fail(kTruncatedDword);
  AsfAttribute a;
  a.language_index = static_cast<uint16_t>(le(p, r, 2));
  a.stream_number = static_cast<uint16_t>(le(p, r + 2, 2));
  const uint64_t name_length = le(p, r + 4, 2);
  a.value_type = static_cast<uint16_t>(le(p, r + 6, 2));
  const uint64_t value_length = le(p, r + 8, 4);
  if (r + 12 + name_length > n) return fail(kTruncatedValue);
  auto name = decode_utf16(p.subspan(r + 12, name_length));
  if (!name) return name.failure();
  if (name->empty()) return fail("Empty ASF attribute name");
  if (r + 12 + name_length + value_length > n) return fail(kTruncatedValue);
  a.name = std::move(*name);
  a.value = copy(p, r + 12 + name_length, value_length);
  a.record = copy(p, r, 12 + name_length + value_length);
  a.storage = storage;
  r += 12 + name_length + value_length;
  return a;
}

Result<AsfAttributeList> read_attribute_list(ByteSpan p, uint64_t object_size, AsfStorage storage, uint64_t& counter) {
  if (object_size < 26) return fail(kTruncatedWord);
  AsfAttributeList list;
  list.storage = storage;
  const uint64_t count = le(p, 0, 2);
  size_t r = 2;
  for (uint64_t i = 0; i < count; ++i) {
    auto a = storage == AsfStorage::ExtendedContent ? read_extended_record(p, r) : read_metadata_record(p, r, storage);
    if (!a) return a.failure();
    list.attributes.push_back(std::move(*a));
  }
  if (r != p.size()) return fail("Unmodeled ASF attribute trailing bytes");
  counter += count;
  if (counter > kMaxEntries) return fail("ASF object/attribute count exceeds bounds");
  return list;
}

Result<AsfContentDescription> read_content_description(ByteSpan p, uint64_t object_size) {
  if (object_size < 26) return fail(kTruncatedWord);
  AsfContentDescription cd;
  size_t end = 10;
  for (size_t i = 0; i < 5; ++i) {
    end += le(p, 2 * i, 2);
    if (end > p.size()) return fail(kTruncatedValue);
  }
  if (end != p.size()) return fail("Unmodeled ASF content description tail");
  size_t at = 10;
  for (size_t i = 0; i < 5; ++i) {
    const size_t length = le(p, 2 * i, 2);
    cd.strings[i] = copy(p, at, length);
    at += length;
  }
  return cd;
}

Result<AsfHeaderExtension> read_extension(ByteSpan p, uint64_t object_size, unsigned depth, uint64_t& counter) {
  if (object_size < 42) return fail("Truncated ASF header extension");
  if (object_size < 46) return fail(kTruncatedDword);
  const uint64_t data_size = le(p, 18, 4);
  if (data_size != object_size - 46) return fail("ASF extension extent mismatch");
  AsfHeaderExtension ext;
  ext.reserved_guid = guid_at(p, 0);
  ext.reserved_word = static_cast<uint16_t>(le(p, 16, 2));
  auto children = read_objects(p.subspan(22, data_size), depth + 1, counter);
  if (!children) return children.failure();
  ext.children = std::move(*children);
  return ext;
}

Result<AsfBody> read_body(const Guid& g, ByteSpan payload, uint64_t size, unsigned depth, uint64_t& counter) {
  auto wrap = [](auto result) -> Result<AsfBody> {
    if (!result) return result.failure();
    return AsfBody(std::move(*result));
  };
  if (g == kExtendedContentGuid) return wrap(read_attribute_list(payload, size, AsfStorage::ExtendedContent, counter));
  if (g == kMetadataGuid) return wrap(read_attribute_list(payload, size, AsfStorage::Metadata, counter));
  if (g == kMetadataLibraryGuid) return wrap(read_attribute_list(payload, size, AsfStorage::MetadataLibrary, counter));
  if (g == kHeaderExtensionGuid) return wrap(read_extension(payload, size, depth, counter));
  if (g == kContentDescriptionGuid) return wrap(read_content_description(payload, size));
  return AsfBody(AsfRaw{Bytes(payload.begin(), payload.end())});
}

// Byte by byte: GCC 12 at -O3 takes the range insert here for an overflow.
void put_guid(Bytes& out, const Guid& g) {
  for (uint8_t b : g) out.push_back(b);
}

Result<Bytes> payload_of(const AsfObject& object) {
  Bytes payload;
  if (const auto* raw = std::get_if<AsfRaw>(&object.body)) return raw->payload;
  if (const auto* cd = std::get_if<AsfContentDescription>(&object.body)) {
    for (const auto& s : cd->strings) {
      if (s.size() > 65535) return fail("ASF content string exceeds WORD length");
    }
    for (const auto& s : cd->strings) put_le(payload, s.size(), 2);
    for (const auto& s : cd->strings) container::append(payload, s);
    return payload;
  }
  if (const auto* list = std::get_if<AsfAttributeList>(&object.body)) {
    if (list->attributes.size() > 65535) return fail("Too many ASF attributes");
    put_le(payload, list->attributes.size(), 2);
    for (const auto& a : list->attributes) container::append(payload, a.record);
    return payload;
  }
  const auto& ext = std::get<AsfHeaderExtension>(object.body);
  auto children = write_objects(ext.children);
  if (!children) return children.failure();
  put_guid(payload, ext.reserved_guid);
  put_le(payload, ext.reserved_word, 2);
  put_le(payload, children->size(), 4);
  container::append(payload, *children);
  return payload;
}

// Visits every object that is not a header extension, depth first.
template <class Objects, class Visit>
void walk_lists(Objects& objects, Visit&& visit) {
  for (auto& object : objects) {
    if (auto* ext = std::get_if<AsfHeaderExtension>(&object.body)) {
      walk_lists(ext->children, visit);
    } else {
      visit(object);
    }
  }
}

AsfObject* first_top_level(std::vector<AsfObject>& objects, const Guid& g) {
  for (auto& o : objects) {
    if (o.guid == g) return &o;
  }
  return nullptr;
}

}  // namespace

bool operator==(const AsfHeaderExtension& a, const AsfHeaderExtension& b) {
  return a.reserved_guid == b.reserved_guid && a.reserved_word == b.reserved_word && a.children == b.children;
}

bool operator==(const AsfObject& a, const AsfObject& b) { return a.guid == b.guid && a.body == b.body; }

Result<AsfFile> read_file(const media::CallerStream& stream) {
  auto size = container::stream_size(stream);
  if (!size) return size.failure();
  const uint64_t physical = *size;
  auto head = container::read_at(stream, 0, 30);
  if (!head) return head.failure();
  const uint64_t declared = le(*head, 16, 8);
  const uint64_t room = physical < 50 ? 0 : physical - 50;
  if (declared < 30 || declared > kMaxHeader || declared > room) {
    return fail("ASF header exceeds bounds or missing Data object");
  }
  AsfFile file;
  file.header_bytes = std::move(*head);
  file.header_bytes.resize(static_cast<size_t>(declared));
  if (auto r = stream.read_exact(std::span(file.header_bytes).subspan(30)); !r) return r.failure();
  auto header = parse_header(file.header_bytes, physical);
  if (!header) return header.failure();
  file.header = std::move(*header);

  uint64_t position = declared;
  for (uint64_t n = 1; position < physical; ++n) {
    if (n > kMaxEntries || physical - position < 24) return fail("ASF trailing object bounds exceeded");
    auto object_head = container::read_at(stream, position, 24);
    if (!object_head) return object_head.failure();
    const Guid g = guid_at(*object_head, 0);
    const uint64_t s = le(*object_head, 16, 8);
    if (s < 24 || s > physical - position) return fail("Invalid ASF trailing object extent");
    if (position == declared) {
      if (g != kDataGuid || s < 50) return fail("ASF Data must follow Header");
      Bytes data_head(26);
      if (auto r = stream.read_exact(data_head); !r) return r.failure();
      const auto* props = std::get_if<AsfRaw>(&first_top_level(file.header.objects, kFilePropertiesGuid)->body);
      const bool same = std::equal(data_head.begin(), data_head.begin() + 16, props->payload.begin()) &&
                        le(data_head, 16, 8) == le(props->payload, 32, 8);
      if (!same) return fail("ASF Data/File properties identity mismatch");
      if (le(data_head, 24, 2) != 0x0101) {
        record(file.header.read_only, file.header.warnings, "Unmodeled ASF Data reserved bytes; read only");
      }
    } else if (g == kDataGuid) {
      return fail("Multiple ASF Data objects are unsupported");
    }
    if (is_protection(g)) record(file.header.read_only, file.header.warnings, kProtected);
    if (g == kMarkerGuid) record(file.header.read_only, file.header.warnings, kMarkers);
    position += s;
  }
  return file;
}

Result<AsfHeader> parse_header(ByteSpan bytes, uint64_t physical_size) {
  const size_t h = bytes.size();
  if (h < 30 || guid_at(bytes, 0) != kHeaderGuid || le(bytes, 16, 8) != h || h > kMaxHeader) {
    return fail("Invalid ASF header extent");
  }
  if (bytes[28] != 0x01 || bytes[29] != 0x02) return fail("Unsupported ASF header reserved bytes");
  uint64_t counter = 0;
  auto objects = read_objects(bytes.subspan(30), 0, counter);
  if (!objects) return objects.failure();
  AsfHeader header;
  header.objects = std::move(*objects);
  if (le(bytes, 24, 4) != header.objects.size()) return fail("ASF header object count mismatch");
  for (const Guid& unique : {kFilePropertiesGuid, kContentDescriptionGuid, kExtendedContentGuid, kHeaderExtensionGuid}) {
    const auto n = std::count_if(header.objects.begin(), header.objects.end(),
                                 [&](const AsfObject& o) { return o.guid == unique; });
    if (n > 1) return fail("Ambiguous duplicate ASF header object");
  }
  const AsfObject* props = first_top_level(header.objects, kFilePropertiesGuid);
  if (!props) return fail("Missing ASF file properties");
  const auto* raw = std::get_if<AsfRaw>(&props->body);
  if (raw->payload.size() != 80) return fail("Unsupported ASF file properties length");
  if (le(raw->payload, 64, 4) != 2) {
    record(header.read_only, header.warnings, "Broadcast/non-seekable or unmodeled ASF flags are read only");
  }
  auto file_size = read_qword(raw->payload, 16);
  if (*file_size != physical_size) {
    record(header.read_only, header.warnings, "ASF declared file size differs from its physical size; read only");
  }
  review_objects(header.objects, header.read_only, header.warnings);
  header.reserved = 0x0201;
  return header;
}

Result<std::vector<AsfObject>> read_objects(ByteSpan bytes, unsigned depth, uint64_t& counter) {
  std::vector<AsfObject> objects;
  const uint64_t length = bytes.size();
  uint64_t q = 0;
  while (q < length) {
    ++counter;
    if (depth == 3 || counter > kMaxEntries) return fail("ASF object bounds exceeded");
    if (q + 16 > length) return fail(kTruncatedValue);
    if (q + 24 > length) return fail("Truncated ASF QWORD");
    const uint64_t s = le(bytes, q + 16, 8);
    if (s < 24 || s > kMaxHeader) return fail("Invalid ASF object size");
    if (q + s > length) return fail(kTruncatedValue);
    AsfObject object;
    object.guid = guid_at(bytes, q);
    auto body = read_body(object.guid, bytes.subspan(q + 24, s - 24), s, depth, counter);
    if (!body) return body.failure();
    object.body = std::move(*body);
    objects.push_back(std::move(object));
    q += s;
  }
  return objects;
}

void review_objects(const std::vector<AsfObject>& objects, bool& read_only, std::vector<std::string>& warnings) {
  for (const auto& o : objects) {
    if (is_protection(o.guid)) {
      record(read_only, warnings, kProtected);
    } else if (o.guid == kMarkerGuid) {
      record(read_only, warnings, kMarkers);
    }
    if (const auto* ext = std::get_if<AsfHeaderExtension>(&o.body)) {
      if (ext->reserved_guid != kExtensionReservedGuid || ext->reserved_word != 6) {
        record(read_only, warnings, "Unmodeled ASF extension version; read only");
      }
      review_objects(ext->children, read_only, warnings);
    }
  }
}

Result<Bytes> write_objects(const std::vector<AsfObject>& objects) {
  Bytes out;
  for (const auto& object : objects) {
    auto payload = payload_of(object);
    if (!payload) return payload.failure();
    if (out.size() + 24 + payload->size() > kMaxHeader) return fail("ASF header exceeds 16 MiB");
    put_guid(out, object.guid);
    put_le(out, payload->size() + 24, 8);
    container::append(out, *payload);
  }
  return out;
}

Result<Bytes> write_header(const AsfHeader& header) {
  if (count_entries(header.objects) > kMaxEntries) return fail("ASF object/attribute count exceeds bounds");
  auto body = write_objects(header.objects);
  if (!body) return body.failure();
  if (body->size() > kMaxHeader - 30) return fail("ASF header exceeds 16 MiB");
  Bytes out;
  put_guid(out, kHeaderGuid);
  put_le(out, body->size() + 30, 8);
  put_le(out, header.objects.size(), 4);
  put_le(out, header.reserved, 2);
  container::append(out, *body);
  return out;
}

uint64_t count_entries(const std::vector<AsfObject>& objects) {
  uint64_t n = 0;
  for (const auto& o : objects) {
    ++n;
    if (const auto* ext = std::get_if<AsfHeaderExtension>(&o.body)) n += count_entries(ext->children);
    if (const auto* list = std::get_if<AsfAttributeList>(&o.body)) n += list->attributes.size();
  }
  return n;
}

void add_attribute(std::vector<AsfObject>& objects, AsfAttribute attribute) {
  if (attribute.storage == AsfStorage::ExtendedContent) {
    AsfObject* target = first_top_level(objects, kExtendedContentGuid);
    if (!target) target = &objects.emplace_back(AsfObject{kExtendedContentGuid, AsfAttributeList{}});
    std::get<AsfAttributeList>(target->body).attributes.push_back(std::move(attribute));
    return;
  }
  AsfObject* ext_object = first_top_level(objects, kHeaderExtensionGuid);
  if (!ext_object) {
    ext_object = &objects.emplace_back(
        AsfObject{kHeaderExtensionGuid, AsfHeaderExtension{kExtensionReservedGuid, 6, {}}});
  }
  auto& children = std::get<AsfHeaderExtension>(ext_object->body).children;
  AsfObject* library = first_top_level(children, kMetadataLibraryGuid);
  if (!library) {
    library = &children.emplace_back(
        AsfObject{kMetadataLibraryGuid, AsfAttributeList{{}, AsfStorage::MetadataLibrary}});
  }
  std::get<AsfAttributeList>(library->body).attributes.push_back(std::move(attribute));
}

void remove_attributes(std::vector<AsfObject>& objects, std::string_view name) {
  walk_lists(objects, [&](AsfObject& object) {
    if (auto* cd = std::get_if<AsfContentDescription>(&object.body)) {
      for (size_t i = 0; i < 5; ++i) {
        if (names_equal(kContentFieldNames[i], name)) cd->strings[i].clear();
      }
    } else if (auto* list = std::get_if<AsfAttributeList>(&object.body)) {
      std::erase_if(list->attributes, [&](const AsfAttribute& a) { return names_equal(a.name, name); });
    }
  });
}

std::vector<AsfAttribute> find_attributes(const std::vector<AsfObject>& objects, std::string_view name) {
  std::vector<AsfAttribute> out;
  walk_lists(objects, [&](const AsfObject& object) {
    if (const auto* cd = std::get_if<AsfContentDescription>(&object.body)) {
      for (size_t i = 0; i < 5; ++i) {
        if (cd->strings[i].empty() || !names_equal(kContentFieldNames[i], name)) continue;
        AsfAttribute view;
        view.name = std::string(kContentFieldNames[i]);
        view.value = cd->strings[i];
        view.record = cd->strings[i];
        view.storage = AsfStorage::ContentDescription;
        out.push_back(std::move(view));
      }
    } else if (const auto* list = std::get_if<AsfAttributeList>(&object.body)) {
      for (const auto& a : list->attributes) {
        if (names_equal(a.name, name)) out.push_back(a);
      }
    }
  });
  return out;
}

std::string lower_name(std::string_view name) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

bool names_equal(std::string_view a, std::string_view b) {
  auto ascii = [](std::string_view s) { return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; }); };
  if (ascii(a) && ascii(b)) {
    return media::ascii_iequal(a, b);
  }
  return lower_name(a) == lower_name(b);
}

Result<std::string> decode_utf16(ByteSpan bytes) {
  if (bytes.size() % 2) return fail("Odd ASF UTF-16 length");
  size_t units = bytes.size() / 2;
  if (units && le(bytes, 2 * (units - 1), 2) == 0) --units;
  std::u16string text;
  for (size_t i = 0; i < units; ++i) {
    const auto unit = static_cast<char16_t>(le(bytes, 2 * i, 2));
    if (unit == 0) return fail("Embedded ASF text terminator");
    text.push_back(unit);
  }
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return fail("Invalid ASF UTF-16");
    }
    native::utf8_append(out, c);
  }
  return out;
}

Bytes encode_utf16(std::string_view text) {
  Bytes out;
  const icu::UnicodeString units =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  for (int32_t i = 0; i < units.length(); ++i) put_le(out, units.charAt(i), 2);
  put_le(out, 0, 2);
  return out;
}

Result<std::string> read_terminated_utf16(ByteSpan bytes, size_t& position) {
  for (size_t p = position; p + 2 <= bytes.size(); p += 2) {
    if (bytes[p] == 0 && bytes[p + 1] == 0) {
      auto text = decode_utf16(bytes.subspan(position, p - position));
      if (!text) return text.failure();
      position = p + 2;
      return text;
    }
  }
  return fail("Truncated ASF picture string");
}

Result<uint64_t> read_qword(ByteSpan bytes, size_t offset) {
  if (offset + 8 > bytes.size()) return fail("Truncated ASF QWORD");
  return le(bytes, offset, 8);
}

Result<std::string> value_text(const AsfAttribute& a) {
  const size_t width = a.value.size();
  const auto invalid = fail("Non-text/invalid typed ASF value");
  switch (a.value_type) {
    case kText:
      return decode_utf16(a.value);
    case kBool: {
      if (width != (a.storage == AsfStorage::ExtendedContent ? 4u : 2u)) return invalid;
      const bool set = std::any_of(a.value.begin(), a.value.end(), [](uint8_t b) { return b != 0; });
      return std::string(set ? "1" : "0");
    }
    case kDword:
    case kQword:
    case kWord: {
      const size_t expected = a.value_type == kDword ? 4 : a.value_type == kQword ? 8 : 2;
      if (width != expected) return invalid;
      return std::to_string(le(a.value, 0, width));
    }
    default:
      return invalid;
  }
}

}  // namespace kolo::asf
