// The tag reader against a plain reference that copies every frame on its
// own, over well-formed tags and damaged copies of them: the same failure
// text, or the same frames, fields, size and version, whether the reader
// copies the bytes or shares the caller's buffer; and the same rich view.
#include "id3/id3_tag.h"
#include "json/json.h"
#include "rich/rich_view.h"
#include "text/unicode_text.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace kolo::lib {
namespace {

using namespace testing;

struct Reference {
  std::string error;
  std::vector<std::tuple<std::string, ByteVec, std::array<uint8_t, 2>>> frames;
  std::vector<std::pair<std::string, std::string>> fields;
  uint32_t tag_size = 0;
  uint8_t version = 4;
};

std::string trimmed(Bytes bytes, uint8_t encoding, std::string& error) {
  auto text = decode_id3_text(bytes, encoding);
  if (!text) {
    error = text.error();
    return {};
  }
  return std::string(text::trim_white_space(*text));
}

void store(Reference& r, const std::string& name, std::string value) {
  for (auto& [key, existing] : r.fields) {
    if (key == name) return void(existing = std::move(value));
  }
  r.fields.emplace_back(name, std::move(value));
}

Reference refused(std::string error) {
  Reference r;
  r.error = std::move(error);
  return r;
}

Reference reference_parse(Bytes span) {
  Reference r;
  auto header = parse_id3_header(span);
  if (!header) return refused(header.error());
  if (*header == 0) return r;
  r.tag_size = *header;
  r.version = span[3];
  if (span.size() < r.tag_size) return refused("Truncated ID3 tag");
  size_t pos = 10;
  while (pos < r.tag_size) {
    if (span[pos] == 0) {
      for (size_t i = pos; i < r.tag_size; ++i)
        if (span[i] != 0) return refused("Nonzero ID3 padding");
      break;
    }
    if (r.tag_size - pos < 10) return refused("Truncated ID3 frame header");
    const std::string id(span.begin() + pos, span.begin() + pos + 4);
    for (char c : id)
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return refused("Invalid ID3 frame identifier");
    uint32_t size = read_be32(span.data() + pos + 4);
    if (r.version == 4) {
      auto syncsafe = decode_syncsafe(span.subspan(pos + 4, 4));
      if (!syncsafe) return refused(syncsafe.error());
      size = *syncsafe;
    }
    if (size == 0 || size > r.tag_size - pos - 10) return refused("Invalid or truncated ID3 frame");
    const std::array<uint8_t, 2> flags = {span[pos + 8], span[pos + 9]};
    const Bytes body = span.subspan(pos + 10, size);
    if (is_editable_frame(id)) {
      if (flags[0] || flags[1]) return refused("Flagged editable ID3 frames are unsupported; original file was preserved");
      std::string error;
      if (id == "COMM") {
        auto parts = parse_comment(body);
        if (!parts) return refused(parts.error());
        const std::string descriptor = trimmed(parts->descriptor, body[0], error);
        if (!error.empty()) return refused(error);
        if (descriptor.empty()) {
          std::string value = trimmed(parts->text, body[0], error);
          if (!error.empty()) return refused(error);
          store(r, "comment", std::move(value));
        }
      } else {
        std::string value = trimmed(body.subspan(1), body[0], error);
        if (!error.empty()) return refused(error);
        static const std::pair<const char*, const char*> kNames[] = {
            {"TIT2", "title"}, {"TPE1", "artist"}, {"TALB", "album"}, {"TDRC", "year"},
            {"TYER", "year"},  {"TRCK", "track"},  {"TCON", "genre"}};
        for (const auto& [frame_id, name] : kNames)
          if (id == frame_id) store(r, name, std::move(value));
      }
    }
    r.frames.emplace_back(id, ByteVec(span.begin() + pos, span.begin() + pos + 10 + size), flags);
    pos += 10 + size;
  }
  return r;
}

void expect_same(const Result<Id3Tag>& parsed, const Reference& r, const std::string& name) {
  ASSERT_EQ(parsed ? "" : parsed.error(), r.error) << name;
  if (!parsed) return;
  ASSERT_EQ(parsed->frames.size(), r.frames.size()) << name;
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const Id3Frame& f = parsed->frames[i];
    const auto& [id, raw, flags] = r.frames[i];
    ASSERT_EQ(f.id, id) << name << " frame " << i;
    ASSERT_TRUE(f.raw == raw) << name << " frame " << i;
    ASSERT_TRUE(std::ranges::equal(f.body(), Bytes(raw).subspan(10))) << name << " frame " << i;
    ASSERT_EQ(f.flags, flags) << name << " frame " << i;
  }
  ASSERT_EQ(parsed->fields, r.fields) << name;
  ASSERT_EQ(parsed->tag_size, r.tag_size) << name;
  ASSERT_EQ(parsed->version, r.version) << name;
}

ByteVec utf16(std::string_view ascii) {
  ByteVec out{1, 0xFF, 0xFE};
  for (char c : ascii) out.insert(out.end(), {static_cast<uint8_t>(c), 0});
  return out;
}

// Tags in both versions and all four encodings, with the frames the reader
// interprets, others it keeps, a picture and padding.
std::vector<ByteVec> sample_tags(std::mt19937& random) {
  std::vector<ByteVec> tags;
  for (unsigned version : {3u, 4u}) {
    for (int n = 0; n < 6; ++n) {
      ByteVec picture = ByteVec{0} + text_bytes("image/png") + ByteVec{0, 3, 0};
      picture.resize(picture.size() + 500 + random() % 5000);
      for (size_t i = 13; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(random());
      ByteVec frames = frame("TIT2", n % 2 ? utf16("  Title ") : text_payload(" Title", 0), version) +
                       frame("TPE1", text_payload("Singer\xC3\xA9"), version) +
                       frame("TALB", ByteVec{2, 0, 'A', 0, 'l'}, version) +
                       frame(version == 4 ? "TDRC" : "TYER", text_payload("1999", 0), version) +
                       frame("COMM", ByteVec{0, 'e', 'n', 'g', 'd', 0, 'x'}, version) +
                       frame("COMM", ByteVec{3, 'e', 'n', 'g', 0, 'h', 'i', ' '}, version) +
                       frame("TXXX", text_payload(std::string("KARAOKE_PROVIDER\0SC", 19)), version) +
                       frame("APIC", picture, version) + frame("PRIV", ByteVec{1, 2, 3}, version, 0x40, 0x01) +
                       frame("TRCK", text_payload("7/15\0", 0), version) + frame("TCON", text_payload("Karaoke"), version);
      tags.push_back(tag(frames, version, n * 37));
    }
  }
  return tags;
}

void check(const ByteVec& bytes, const std::string& name) {
  const Reference r = reference_parse(bytes);
  ASSERT_NO_FATAL_FAILURE(expect_same(parse_id3_tag(Bytes(bytes)), r, name + " (span)"));
  const auto shared_tag = parse_id3_tag(std::make_shared<const std::vector<uint8_t>>(bytes));
  ASSERT_NO_FATAL_FAILURE(expect_same(shared_tag, r, name + " (shared)"));
  if (shared_tag) {
    const auto copied_tag = parse_id3_tag(Bytes(bytes));
    ASSERT_EQ(json::dump_compact(rich::inspect(*shared_tag)), json::dump_compact(rich::inspect(*copied_tag))) << name;
  }
}

TEST(Id3TagReference, WellFormedTags) {
  std::mt19937 random(2201);
  const auto tags = sample_tags(random);
  for (size_t i = 0; i < tags.size(); ++i) check(tags[i] + text_bytes("audio"), "tag " + std::to_string(i));
  check({}, "empty span");
  check(text_bytes("no tag here"), "no tag");
}

// Every damage a stored tag can show: bytes changed anywhere (identifiers,
// sizes, flags, encodings, padding) and the span cut short.
TEST(Id3TagReference, DamagedTags) {
  std::mt19937 random(83);
  const auto tags = sample_tags(random);
  size_t failures = 0;
  for (size_t i = 0; i < 600; ++i) {
    ByteVec bytes = tags[i % tags.size()];
    const size_t limit = std::min<size_t>(bytes.size(), 400);  // the headers and text frames
    for (int k = 0, n = static_cast<int>(random() % 3) + 1; k < n; ++k) {
      const size_t at = random() % 4 == 0 ? bytes.size() - 1 - random() % 50 : random() % limit;
      bytes[at] = static_cast<uint8_t>(random() % 3 == 0 ? 0 : random());
    }
    if (random() % 5 == 0) bytes.resize(random() % bytes.size());
    failures += reference_parse(bytes).error.empty() ? 0 : 1;
    ASSERT_NO_FATAL_FAILURE(check(bytes, "damaged " + std::to_string(i)));
  }
  EXPECT_GT(failures, 100u);  // the damage reaches the refusals, not only the values
  EXPECT_LT(failures, 550u);
}

}  // namespace
}  // namespace kolo::lib
