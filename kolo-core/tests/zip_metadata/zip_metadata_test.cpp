#include "zip_builder.h"
#include "zip_metadata/zip_metadata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using namespace kolo::zip_test;
namespace zip = kolo::zip_metadata;

Entry file(std::string name, std::string data = "data") {
  Entry e;
  e.name = std::move(name);
  e.data = std::move(data);
  return e;
}

std::vector<Entry> pair(const std::string& stem = "song") { return {file(stem + ".mp3"), file(stem + ".cdg")}; }

template <class F>
std::vector<Entry> pair_with(F change) {
  auto entries = pair();
  change(entries);
  return entries;
}

std::span<const uint8_t> span(const std::string& s) { return {u8(s), s.size()}; }

struct PackageCase {
  const char* name;
  std::vector<Entry> entries;
  const char* error;
};

void expect_errors(const std::vector<PackageCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(inspect(build(c.entries).bytes).error, c.error) << c.name;
}

TEST(ZipInspection, PassingPackages) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::string audio, graphics;
  };
  Entry folder = file("songs/", "");
  Entry unix_file = file("notes.txt");
  unix_file.external = 0x81A4u << 16;
  Entry unix_folder = file("songs/", "");
  unix_folder.external = 0x41EDu << 16;
  Entry deflated = file("Song.MP3", "xx");
  deflated.method = 8;
  deflated.flags = 0x0802;
  deflated.uncompressed = 1000;
  Entry with_extra = file("song.cdg");
  with_extra.central_extra = std::string("\x55\x54\x01\x00\x07", 5);
  with_extra.local_extra = std::string("\x55\x54\x02\x00\x07\x08", 6);
  Entry described = file("song.mp3");
  described.flags = 0x0808;
  Entry described_plain = file("song.cdg");
  described_plain.flags = 0x0808;
  described_plain.descriptor_signature = false;
  const std::vector<Case> cases = {
      {"plain pair", pair(), "song.mp3", "song.cdg"},
      {"case differs", {file("Song.MP3"), file("song.cdg")}, "Song.MP3", "song.cdg"},
      {"folders and other members", {folder, file("songs/a.mp3"), unix_file, file("songs/A.CDG")}, "songs/a.mp3",
       "songs/A.CDG"},
      {"unix modes", {unix_folder, file("songs/x .mp3"), file("songs/x .cdg")}, "songs/x .mp3", "songs/x .cdg"},
      {"deflate and extra fields", {deflated, with_extra}, "Song.MP3", "song.cdg"},
      {"data descriptors", {described, described_plain}, "song.mp3", "song.cdg"},
      {"audio without graphics ignored", {file("other.mp3"), file("song.mp3"), file("song.cdg")}, "song.mp3",
       "song.cdg"},
      {"canonically equal names pair", {file("Caf\u00E9.mp3"), file("Cafe\u0301.cdg")}, "Caf\u00E9.mp3",
       "Cafe\u0301.cdg"},
  };
  for (const auto& c : cases) {
    const auto result = inspect(build(c.entries).bytes);
    EXPECT_EQ(result.error, "") << c.name;
    EXPECT_EQ(result.audio, c.audio) << c.name;
    EXPECT_EQ(result.graphics, c.graphics) << c.name;
  }
}

TEST(ZipInspection, DirectoryRefusals) {
  auto with = [](auto change) { return pair_with(change); };
  const std::vector<PackageCase> cases = {
      {"only audio", {file("a.mp3"), file("b.txt")}, "ZIP has no matched MP3/CDG pair"},
      {"stems differ", {file("a.mp3"), file("b.cdg")}, "ZIP has no matched MP3/CDG pair"},
      {"two pairs", {file("a.mp3"), file("a.cdg"), file("b.mp3"), file("b.cdg")}, "Ambiguous MP3+G ZIP pairs"},
      {"names fold alike", {file("A.mp3"), file("a.mp3"), file("a.cdg")}, "Duplicate ZIP member identity"},
      {"one local offset", with([](auto& e) { e[1].local_offset = 0; }), "Duplicate ZIP member identity"},
      {"parent component", {file("../x.mp3"), file("x.cdg")}, "Unsafe ZIP path component"},
      {"dot component", {file("x/./y.cdg"), file("y.mp3")}, "Unsafe ZIP path component"},
      {"component ends with dot", {file("dir./a.mp3"), file("a.cdg")}, "Unsafe ZIP path component"},
      {"component ends with space", {file("dir /a.mp3"), file("a.cdg")}, "Unsafe ZIP path component"},
      {"empty component", {file("dir//a.mp3"), file("a.cdg")}, "Unsafe ZIP path component"},
      {"control byte", {file("a\x01.mp3"), file("a.cdg")}, "Unsafe ZIP path component"},
      {"drive letter", {file("C:/a.mp3"), file("a.cdg")}, "Unsafe ZIP member name"},
      {"backslash", {file("dir\\a.mp3"), file("a.cdg")}, "Unsafe ZIP member name"},
      {"absolute", {file("/a.mp3"), file("a.cdg")}, "Unsafe ZIP member name"},
      {"NUL byte", {file(std::string("a\0.mp3", 6)), file("a.cdg")}, "Unsafe ZIP member name"},
      {"empty name", {file(""), file("a.cdg")}, "Unsafe ZIP member name"},
      {"name too long", {file(std::string(1021, 'n') + ".mp3"), file("a.cdg")}, "Unsafe ZIP member name"},
      {"bad UTF-8", {file("a\xFF.mp3"), file("a.cdg")}, "Invalid ZIP filename encoding"},
      {"legacy name", with([](auto& e) { e[0].name = "Caf\u00E9.mp3", e[0].flags = 0; }),
       "Legacy ZIP filenames require explicit decoding"},
      {"encrypted", with([](auto& e) { e[0].flags |= 1; }), "Unsupported ZIP method/flags/disk/ZIP64"},
      {"stored with deflate flags", with([](auto& e) { e[0].flags |= 2; }), "Unsupported ZIP method/flags/disk/ZIP64"},
      {"method", with([](auto& e) { e[0].method = 12; }), "Unsupported ZIP method/flags/disk/ZIP64"},
      {"version", with([](auto& e) { e[1].version = 45; }), "Unsupported ZIP method/flags/disk/ZIP64"},
      {"zip64 size", with([](auto& e) { e[1].uncompressed = 0xFFFFFFFF; }), "Unsupported ZIP method/flags/disk/ZIP64"},
      {"zip64 block", with([](auto& e) { e[0].central_extra = std::string("\x01\x00\x00\x00", 4); }),
       "ZIP64 extra field is unsupported"},
      {"short block header", with([](auto& e) { e[0].central_extra = "abc"; }), "Truncated ZIP extra field"},
      {"long block", with([](auto& e) { e[0].central_extra = std::string("\x55\x54\x09\x00\x01", 5); }),
       "Truncated ZIP extra field payload"},
      {"symlink", with([](auto& e) { e[0].external = 0xA1FFu << 16; }),
       "ZIP symlink or special member is unsupported"},
      {"regular-file folder", {file("d/", ""), file("a.mp3"), file("a.cdg")}, ""},
      {"special folder", with([](auto& e) { e.insert(e.begin(), file("d/", "")), e[0].external = 0x81EDu << 16; }),
       "ZIP symlink or special member is unsupported"},
      {"stored size mismatch", with([](auto& e) { e[0].uncompressed = 5; }), "Stored ZIP size mismatch"},
      {"extent past directory", with([](auto& e) { e[1].compressed = e[1].uncompressed = 100; }),
       "ZIP member extent overlaps directory"},
      {"nonempty folder", {file("songs/", "x"), file("a.mp3"), file("a.cdg")}, "Nonempty ZIP directory member"},
      {"empty audio", {file("a.mp3", ""), file("a.cdg")}, "Empty karaoke ZIP member"},
  };
  expect_errors(cases);
}

TEST(ZipInspection, ExpandedSizeAndPairLimits) {
  Entry big = file("big.bin", "xx");
  big.method = 8;
  big.uncompressed = 0x1FFFFFFF;
  Entry more = big;
  more.name = "more.bin";
  more.uncompressed = 2;
  const auto expanded = build({big, more, file("a.mp3"), file("a.cdg")});
  EXPECT_EQ(inspect(expanded.bytes).error, "ZIP expanded size exceeds limit");

  const auto archive = build({file("a.mp3", "12345"), file("a.cdg", "123")});
  struct Limit {
    uint64_t audio, graphics;
    std::string_view error;
  };
  for (const auto& l : std::vector<Limit>{{5, 3, ""},
                                          {4, 3, "ZIP audio exceeds the 256 MiB playback input limit"},
                                          {5, 2, "ZIP graphics exceeds the 64 MiB CDG input limit"}}) {
    const auto read = zip::read_directory(span(archive.directory()), archive.directory_offset,
                                          archive.bytes.size(), 2, l.audio, l.graphics);
    EXPECT_EQ(read.error, l.error) << l.audio << " " << l.graphics;
  }
}

TEST(ZipInspection, DirectoryGeometry) {
  const auto a = build(pair());
  const auto dir = a.directory();
  struct Case {
    const char* name;
    std::string directory;
    uint64_t offset, size, count;
    std::string_view error;
  };
  std::string bad_signature = dir;
  bad_signature[0] = 'X';
  const std::vector<Case> cases = {
      {"valid", dir, a.directory_offset, a.bytes.size(), 2, ""},
      {"one entry", dir, a.directory_offset, a.bytes.size(), 1, "ZIP directory exceeds package bounds"},
      {"past the file", dir, a.bytes.size(), a.bytes.size(), 2, "ZIP directory exceeds package bounds"},
      {"empty directory", "", a.directory_offset, a.bytes.size(), 2, "ZIP directory exceeds package bounds"},
      {"archive too large", dir, a.directory_offset, 0x20000001, 2, "ZIP directory exceeds package bounds"},
      {"count too high", dir, a.directory_offset, a.bytes.size(), 3, "Invalid ZIP directory signature/count"},
      {"bad signature", bad_signature, a.directory_offset, a.bytes.size(), 2, "Invalid ZIP directory signature/count"},
      {"surplus bytes", dir + "xx", a.directory_offset, a.bytes.size() + 2, 2, "ZIP directory count/size mismatch"},
      {"cut entry", dir.substr(0, dir.size() - 3), a.directory_offset, a.bytes.size(), 2,
       "Truncated ZIP directory entry"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zip::read_directory(span(c.directory), c.offset, c.size, c.count, zip::kAudioLimit, zip::kGraphicsLimit)
                  .error,
              c.error)
        << c.name;
  }
}

TEST(ZipInspection, EndRecord) {
  const auto a = build(pair(), "hello");
  struct Case {
    const char* name;
    std::string tail;
    uint64_t size;
    std::string_view error;
  };
  std::string zero_entries;
  put32(zero_entries, 0x06054B50);
  zero_entries += std::string(18, '\0');
  std::string long_comment = a.bytes;
  long_comment[long_comment.size() - 7] = 6;  // comment length one more than what follows
  std::string split = a.bytes;
  split[split.size() - 5 - 18] = 1;  // number of this disk
  std::string zip64 = a.bytes;
  for (int i = 0; i < 4; ++i) zip64[zip64.size() - 5 - 6 + i] = '\xFF';  // directory offset
  std::string gap = "X" + a.bytes;
  const std::vector<Case> cases = {
      {"valid", a.bytes, a.bytes.size(), ""},
      {"no entries", zero_entries, 22, "Invalid ZIP end-record directory geometry"},
      {"comment too long", long_comment, long_comment.size(), "ZIP end record is missing or truncated"},
      {"no record", std::string(40, 'x'), 40, "ZIP end record is missing or truncated"},
      {"split", split, split.size(), "Split/ZIP64 archive is unsupported"},
      {"zip64", zip64, zip64.size(), "Split/ZIP64 archive is unsupported"},
      {"bytes before directory", gap, gap.size(), "Invalid ZIP end-record directory geometry"},
      {"tail shorter than file", a.bytes.substr(1), a.bytes.size(), "Invalid ZIP end-record buffer/size"},
      {"file too small", a.bytes.substr(0, 21), 21, "Invalid ZIP end-record buffer/size"},
  };
  for (const auto& c : cases) {
    KoloZipLocation location{7, 7, 7};
    const auto m = kolo_zip_locate_end_record(u8(c.tail), c.tail.size(), c.size, &location);
    EXPECT_EQ(text(m), c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_EQ(location.directory_offset, a.directory_offset);
      EXPECT_EQ(location.directory_size, a.directory_size);
      EXPECT_EQ(location.entry_count, 2u);
    } else {
      EXPECT_EQ(location.directory_offset, 7u) << c.name;
    }
  }
  // The tail is exactly the last 65557 bytes of a larger file.
  const auto big = build({file("a.mp3", std::string(70000, 'a')), file("a.cdg")});
  KoloZipLocation location{};
  const std::string tail = big.bytes.substr(big.bytes.size() - 65557);
  EXPECT_EQ(text(kolo_zip_locate_end_record(u8(tail), tail.size(), big.bytes.size(), &location)), "");
  EXPECT_EQ(text(kolo_zip_locate_end_record(u8(big.bytes), big.bytes.size(), big.bytes.size(), &location)),
            "Invalid ZIP ABI range");
}

TEST(ZipInspection, LocalStages) {
  auto with = [](auto change) { return pair_with(change); };
  const std::vector<PackageCase> cases = {
      {"local name differs", with([](auto& e) { e[0].local_name = "SONG.mp3"; }),
       "ZIP local filename disagrees with directory"},
      {"local name length differs", with([](auto& e) { e[0].local_name = "song.mp"; }),
       "ZIP local member geometry exceeds data region"},
      {"local extra walks", with([](auto& e) { e[1].local_extra = "abc"; }), "Truncated ZIP extra field"},
  };
  expect_errors(cases);

  // Stage-level cases over one member.
  const auto a = build(pair());
  zip::ZipMember member{"song.mp3", 0x12345678, 4, 4, 0, 0, 0x0800};
  const std::string header = a.bytes.substr(0, 30);
  for (size_t n = 0; n < 30; ++n) {
    EXPECT_EQ(zip::check_local_header(member, span(header.substr(0, n)), a.directory_offset).error,
              "Truncated ZIP directory")
        << n;
  }
  struct HeaderCase {
    const char* name;
    size_t offset;
    char byte;
    std::string_view error;
  };
  for (const auto& h : std::vector<HeaderCase>{{"signature", 0, 'x', "ZIP local header disagrees with directory"},
                                               {"version", 4, 45, "ZIP local header disagrees with directory"},
                                               {"flags", 6, 8, "ZIP local header disagrees with directory"},
                                               {"method", 8, 8, "ZIP local header disagrees with directory"},
                                               {"extra length", 28, 100, "ZIP local member geometry exceeds data region"},
                                               {"crc ignored here", 14, 0, ""}}) {
    std::string changed = header;
    changed[h.offset] = h.byte;
    EXPECT_EQ(zip::check_local_header(member, span(changed), a.directory_offset).error, h.error) << h.name;
  }
  const auto local = zip::check_local_header(member, span(header), a.directory_offset);
  ASSERT_TRUE(local.ok());
  EXPECT_EQ(local.value.data_offset, 38u);
  EXPECT_EQ(local.value.compressed_size, 4u);

  // Sizes and CRC: equal without a descriptor; 0 or equal with one.
  zip::LocalHeader differing = local.value;
  differing.crc32 = 1;
  EXPECT_EQ(zip::check_local_fields(member, differing, span(member.name), {}, 0),
            "ZIP local sizes/CRC disagree with directory");
  zip::ZipMember described = member;
  described.flags |= 8;
  zip::LocalHeader zeroed = local.value;
  zeroed.crc32 = zeroed.compressed_size = zeroed.uncompressed_size = 0;
  EXPECT_EQ(zip::check_local_fields(described, zeroed, span(member.name), {}, 0), "");
  EXPECT_EQ(zip::check_local_fields(described, differing, span(member.name), {}, 0),
            "ZIP descriptor local fields disagree with directory");
  EXPECT_EQ(zip::check_local_fields(member, local.value, span(member.name), {}, 0x800001),
            "ZIP local extra fields exceed metadata limit");
}

TEST(ZipInspection, DataDescriptors) {
  zip::ZipMember member{"song.mp3", 0x11111111, 4, 9, 0, 8, 0x0808};
  std::string with_signature, plain, other_crc;
  put32(with_signature, 0x08074B50);
  for (std::string* s : {&with_signature, &plain}) {
    put32(*s, 0x11111111);
    put32(*s, 4);
    put32(*s, 9);
  }
  put32(other_crc, 0x22222222);
  put32(other_crc, 4);
  put32(other_crc, 9);
  struct Case {
    const char* name;
    std::string bytes;
    uint64_t region_end;
    uint64_t end;
    std::string_view error;
  };
  const std::vector<Case> cases = {
      {"with signature", with_signature, 1000, 100 + 4 + 16, ""},
      {"without signature", plain, 1000, 100 + 4 + 12, ""},
      {"other crc", other_crc, 1000, 0, "ZIP data descriptor disagrees with directory"},
      {"cut after crc", plain.substr(0, 6), 1000, 0, "Truncated ZIP directory"},
      {"cut after sizes", plain.substr(0, 10), 1000, 0, "Truncated ZIP directory"},
      {"empty", "", 1000, 0, "Truncated ZIP directory"},
      {"no room for a descriptor", plain, 115, 0, "Truncated ZIP data descriptor"},
  };
  for (const auto& c : cases) {
    const auto end = zip::check_data_descriptor(member, 100, c.region_end, span(c.bytes));
    EXPECT_EQ(end.error, c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_EQ(end.value, c.end) << c.name;
    }
  }
  member.flags = 0x0800;
  EXPECT_EQ(zip::check_data_descriptor(member, 100, 104, {}).value, 104u);
}

TEST(ZipInspection, ExtentsAndPredicates) {
  auto check = [](std::vector<KoloZipExtent> e) { return text(kolo_zip_member_extents_check(e.data(), e.size())); };
  EXPECT_EQ(check({{100, 200}, {0, 100}}), "");
  EXPECT_EQ(check({{0, 101}, {100, 200}}), "Overlapping ZIP members");
  EXPECT_EQ(check({{0, 0}, {0, 10}}), "");
  EXPECT_EQ(check({}), "Invalid ZIP ABI range");
  EXPECT_EQ(text(kolo_zip_member_extents_check(nullptr, 1)), "Invalid ZIP ABI range");
  std::vector<KoloZipExtent> many(4097);
  EXPECT_EQ(check(many), "Invalid ZIP ABI range");

  struct Predicate {
    uint8_t got, refused;
  };
  for (const auto& p : std::vector<Predicate>{{kolo_zip_size_check(21), 1},
                                              {kolo_zip_size_check(22), 0},
                                              {kolo_zip_size_check(0x20000000), 0},
                                              {kolo_zip_size_check(0x20000001), 1},
                                              {kolo_zip_range_check(10, 10, 0), 0},
                                              {kolo_zip_range_check(11, 10, 0), 1},
                                              {kolo_zip_range_check(5, 10, 6), 1},
                                              {kolo_zip_range_check(5, 10, UINT64_MAX), 1},
                                              {kolo_zip_buffer_bound(0x800000), 0},
                                              {kolo_zip_buffer_bound(0x800001), 1},
                                              {kolo_zip_span_check(100, 112), 0},
                                              {kolo_zip_span_check(100, 111), 1},
                                              {kolo_zip_span_check(100, 99), 1}}) {
    EXPECT_EQ(p.got, p.refused);
  }
}

TEST(ZipEntries, DirectoryReadArguments) {
  const auto a = build(pair());
  const std::string dir = a.directory();
  KoloZipDirectoryResult sentinel;
  std::memset(&sentinel, 0x5A, sizeof(sentinel));
  auto read = [&](const uint8_t* data, uint64_t length, KoloZipDirectoryResult* result, uint64_t size) {
    return kolo_zip_directory_read(data, length, a.directory_offset, size, 2, zip::kAudioLimit,
                                   zip::kGraphicsLimit, result);
  };
  // Bad arguments: null and nothing written.
  KoloZipDirectoryResult r = sentinel;
  EXPECT_EQ(read(u8(dir), dir.size(), nullptr, a.bytes.size()), nullptr);
  EXPECT_EQ(read(nullptr, 5, &r, a.bytes.size()), nullptr);
  EXPECT_EQ(read(u8(dir), 0x800001, &r, a.bytes.size()), nullptr);
  EXPECT_EQ(read(reinterpret_cast<const uint8_t*>(&r), 8, &r, a.bytes.size()), nullptr);
  alignas(8) char raw[64];
  EXPECT_EQ(read(u8(dir), dir.size(), reinterpret_cast<KoloZipDirectoryResult*>(raw + 4), a.bytes.size()), nullptr);
  EXPECT_EQ(std::memcmp(&r, &sentinel, sizeof(r)), 0);

  // A refusal: null with the message, member fields untouched.
  EXPECT_EQ(read(u8(dir), dir.size(), &r, 0x20000001), nullptr);
  EXPECT_EQ(std::string(r.message, r.message_length), "ZIP directory exceeds package bounds");
  EXPECT_EQ(std::memcmp(&r.members, &sentinel.members, sizeof(r) - 16), 0);

  // Success: the whole record, names pointing into the heap record.
  KoloZipDirectory* record = read(u8(dir), dir.size(), &r, a.bytes.size());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(r.message_length, 0u);
  ASSERT_EQ(r.member_count, 2u);
  EXPECT_EQ(r.audio_index, 0u);
  EXPECT_EQ(r.graphics_index, 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.members[1].name), r.members[1].name_length), "song.cdg");
  EXPECT_EQ(r.members[1].local_header_offset, 42u);
  EXPECT_EQ(r.members[1].data_offset, 0u);
  EXPECT_EQ(r.members[1].flags, 0x0800);
  kolo_zip_directory_free(record);
  kolo_zip_directory_free(nullptr);
}

TEST(ZipEntries, StageArguments) {
  const auto a = build(pair());
  const std::string header = a.bytes.substr(0, 30);
  const std::string name = "song.mp3";
  KoloZipMember member{u8(name), name.size(), 0x12345678, 4, 4, 0, 0, 0x0800, 0};
  const KoloZipView header_view{u8(header), header.size()};
  KoloZipLocalPlan plan{};
  auto stage = [&](int32_t n, const KoloZipMember* m, const KoloZipView* h, uint64_t region, KoloZipLocalPlan* p) {
    return text(kolo_zip_inspect_stage(n, m, h, h, h, h, region, 0, p));
  };
  EXPECT_EQ(stage(0, &member, &header_view, a.directory_offset, &plan), "");
  EXPECT_EQ(plan.data_offset, 38u);
  EXPECT_EQ(stage(3, &member, &header_view, a.directory_offset, &plan), "Invalid ZIP ABI stage");
  EXPECT_EQ(stage(-1, &member, &header_view, a.directory_offset, &plan), "Invalid ZIP ABI stage");
  EXPECT_EQ(stage(0, &member, &header_view, a.directory_offset, nullptr), "Invalid ZIP ABI range");
  EXPECT_EQ(stage(0, nullptr, &header_view, a.directory_offset, &plan), "Invalid ZIP ABI range");
  EXPECT_EQ(stage(0, &member, nullptr, a.directory_offset, &plan), "Invalid ZIP ABI range");
  EXPECT_EQ(stage(0, &member, &header_view, 0x20000001, &plan), "Invalid ZIP ABI range");
  const std::string long_header = header + "x";
  const KoloZipView long_view{u8(long_header), long_header.size()};
  EXPECT_EQ(stage(0, &member, &long_view, a.directory_offset, &plan), "Invalid ZIP ABI range");
  const KoloZipView plan_view{reinterpret_cast<const uint8_t*>(&plan), 4};
  EXPECT_EQ(stage(0, &member, &plan_view, a.directory_offset, &plan), "Invalid ZIP ABI range");
  KoloZipMember bad_name = member;
  const std::string invalid = "a\xFF";
  bad_name.name = u8(invalid);
  bad_name.name_length = invalid.size();
  EXPECT_EQ(stage(0, &bad_name, &header_view, a.directory_offset, &plan), "Invalid ZIP ABI range");
  bad_name.name = nullptr;
  EXPECT_EQ(stage(0, &bad_name, &header_view, a.directory_offset, &plan), "Invalid ZIP ABI range");
  // Stage 2: the member's data must end inside the data region.
  plan.data_offset = 38;
  const KoloZipView empty{nullptr, 0};
  EXPECT_EQ(stage(2, &member, &empty, 42, &plan), "");
  EXPECT_EQ(plan.end_offset, 42u);
  EXPECT_EQ(stage(2, &member, &empty, 41, &plan), "Invalid ZIP ABI range");
}

}  // namespace

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Archives written by a common ZIP writer (no UTF-8 flag, deflate, folders).
TEST(ZipInspection, WriterArchives) {
  const std::string dir = KOLO_SOURCE_ROOT "/kolo-core/fuzz/corpus/zip_metadata/";
  const auto stored = inspect(read_file(dir + "pair_stored.zip"));
  EXPECT_EQ(stored.error, "");
  EXPECT_EQ(stored.audio, "song.mp3");
  const auto deflated = inspect(read_file(dir + "pair_deflate.zip"));
  EXPECT_EQ(deflated.error, "");
  EXPECT_EQ(deflated.graphics, "Dir/song.cdg");
  EXPECT_EQ(inspect(read_file(dir + "two_pairs.zip")).error, "Ambiguous MP3+G ZIP pairs");
}

}  // namespace
