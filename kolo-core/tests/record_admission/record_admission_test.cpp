#include "record_admission/record_admission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Identity {
  std::string path = "a.ZIP";
  std::string audio = "Song.mp3", graphics = "Song.cdg";
  double audio_size = 1000, graphics_size = 2000;
  double crc = 123;
  uint32_t crc_present = 1;
};

std::array<uint8_t, 3> admit_all(const Identity& id) {
  const kolo_zip_identity_member members[2] = {
      {id.audio.data(), id.audio.size(), id.crc, id.audio_size, id.crc_present, 0},
      {id.graphics.data(), id.graphics.size(), id.crc, id.graphics_size, id.crc_present, 0},
  };
  std::array<uint8_t, 3> results{};
  for (uint32_t mode = 0; mode < 3; ++mode) {
    results[mode] = kolo_record_admit(id.path.data(), id.path.size(), members, mode, 1);
  }
  return results;
}

TEST(ZipIdentity, Modes) {
  using R = std::array<uint8_t, 3>;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Identity identity;
    R accepted;  // modes 0, 1, 2
  };
  const auto with = [](auto change) {
    Identity id;
    change(id);
    return id;
  };
  const Case cases[] = {
      {"plain identity", Identity{}, R{1, 1, 1}},
      {"package not a zip", with([](Identity& i) { i.path = "a.zip.bak"; }), R{0, 1, 1}},
      {"same member twice", with([](Identity& i) { i.graphics = i.audio; }), R{0, 1, 0}},
      {"fractional size", with([](Identity& i) { i.audio_size = 1.5; }), R{0, 0, 0}},
      {"negative size", with([](Identity& i) { i.graphics_size = -1; }), R{0, 0, 0}},
      {"NaN size", with([](Identity& i) { i.audio_size = nan; }), R{0, 0, 0}},
      {"size above 512 MiB", with([](Identity& i) { i.audio_size = 536870913; }), R{0, 0, 0}},
      {"empty member", with([](Identity& i) { i.graphics_size = 0; }), R{1, 1, 0}},
      {"audio above 256 MiB", with([](Identity& i) { i.audio_size = 268435457; }), R{1, 1, 0}},
      {"graphics above 64 MiB", with([](Identity& i) { i.graphics_size = 67108865; }), R{1, 1, 0}},
      {"graphics at 64 MiB", with([](Identity& i) { i.graphics_size = 67108864; }), R{1, 1, 1}},
      {"no CRC", with([](Identity& i) { i.crc_present = 0; }), R{1, 0, 0}},
      {"CRC above 32 bits", with([](Identity& i) { i.crc = 4294967296.0; }), R{1, 0, 0}},
      {"CRC not whole", with([](Identity& i) { i.crc = 0.5; }), R{1, 0, 0}},
      {"NUL in a name", with([](Identity& i) { i.audio = std::string("a\0b", 3); }), R{0, 1, 0}},
      {"name not UTF-8", with([](Identity& i) { i.audio = "\xFF.mp3"; }), R{1, 1, 0}},
      {"empty name", with([](Identity& i) { i.audio.clear(); }), R{0, 0, 0}},
      {"name of 1025 bytes", with([](Identity& i) { i.audio.assign(1025, 'a'); }), R{0, 0, 0}},
      {"name of 1024 bytes", with([](Identity& i) { i.audio.assign(1024, 'a'); }), R{1, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(admit_all(c.identity), c.accepted) << c.name;
}

TEST(ZipIdentity, BadArguments) {
  const std::string audio = "a.mp3", graphics = "a.cdg";
  alignas(8) kolo_zip_identity_member members[3] = {
      {audio.data(), audio.size(), 1, 1, 1, 0}, {graphics.data(), graphics.size(), 1, 1, 1, 0}, {}};
  ASSERT_EQ(kolo_record_admit("a.zip", 5, members, 0, 1), 1);
  EXPECT_EQ(kolo_record_admit("a.zip", 5, members, 3, 1), 0) << "mode";
  EXPECT_EQ(kolo_record_admit("a.zip", 5, members, 1, 2), 0) << "confirmation";
  EXPECT_EQ(kolo_record_admit("a.zip", 5, members, 1, 0), 0) << "confirmation";
  EXPECT_EQ(kolo_record_admit(nullptr, 5, members, 1, 1), 0) << "path view";
  EXPECT_EQ(kolo_record_admit("a.zip", 5, nullptr, 1, 1), 0) << "members";
  auto* misaligned = reinterpret_cast<const kolo_zip_identity_member*>(
      reinterpret_cast<const char*>(members) + 4);
  EXPECT_EQ(kolo_record_admit("a.zip", 5, misaligned, 1, 1), 0) << "alignment";
  members[0].name = nullptr;
  EXPECT_EQ(kolo_record_admit("a.zip", 5, members, 1, 1), 0) << "null name";
}

TEST(MemberSlots, Modes) {
  constexpr uint32_t K = KOLO_SLOT_KNOWN, T = KOLO_SLOT_HAS_TEXT;
  struct Case {
    const char* name;
    uint32_t mode;
    std::vector<kolo_member_slot> slots;
    uint8_t accepted;
  };
  const Case cases[] = {
      {"no slots", 0, {}, 1},
      {"known ids", 0, {{5, K, 10, 0}, {7, K, 1024, 0}}, 1},
      {"unknown id", 0, {{5, 0, 10, 0}}, 0},
      {"empty slot not allowed", 0, {{0, K, 0, 0}}, 0},
      {"owner id", 0, {{9, K, 1, 0}}, 0},
      {"repeated id", 0, {{5, K, 1, 0}, {5, K, 1, 0}}, 0},
      {"name above the limit", 0, {{5, K, 1025, 0}}, 0},
      {"texts with empty slots anywhere", 1, {{0, T, 0, 3}, {5, T, 0, 4}, {0, T, 0, 0}}, 1},
      {"text slot without text flag", 1, {{5, K, 0, 3}}, 0},
      {"negative id", 1, {{-1, T, 0, 0}}, 0},
      {"text above the limit", 1, {{5, T, 0, 1025}}, 0},
      {"text slots repeat an id", 1, {{5, T, 0, 0}, {5, T, 0, 0}}, 0},
      {"filled then empty", 2, {{5, K, 0, 0}, {7, K, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 1},
      {"id after an empty slot", 2, {{5, K, 0, 0}, {0, 0, 0, 0}, {7, K, 0, 0}}, 0},
      {"leading slot unknown", 2, {{5, T, 0, 0}}, 0},
      {"owner among leading slots", 2, {{9, K, 0, 0}}, 0},
      {"text slot between ids", 3, {{5, K, 0, 0}, {0, T, 0, 2}, {7, T, 0, 0}}, 1},
      {"id after an empty slot without text", 3, {{5, K, 0, 0}, {0, 0, 0, 0}, {7, K, 0, 0}}, 0},
      {"text slot after an empty slot", 3, {{0, 0, 0, 0}, {0, T, 0, 1}}, 0},
      {"empty slots to the end", 3, {{5, K, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 1},
      {"id neither known nor text", 3, {{5, 0, 0, 0}}, 0},
      {"text above the limit on an empty slot", 3, {{0, T, 0, 2000}}, 0},
      {"repeated id", 3, {{5, K, 0, 0}, {5, T, 0, 0}}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolo_record_set_admit(9, c.slots.data(), c.slots.size(), c.mode, 1024), c.accepted)
        << c.name;
  }
  const kolo_member_slot five[5] = {};
  EXPECT_EQ(kolo_record_set_admit(9, five, 5, 1, 1024), 0) << "more than four";
  EXPECT_EQ(kolo_record_set_admit(9, nullptr, 1, 1, 1024), 0) << "null slots";
  EXPECT_EQ(kolo_record_set_admit(9, nullptr, 0, 4, 1024), 0) << "mode 4";
  EXPECT_EQ(kolo_record_set_admit(9, nullptr, 0, 3, 1024), 1) << "empty array";
}

struct Ordered {
  NativeStatus status;
  std::vector<int32_t> ids;
  std::vector<uint8_t> scratch;
};

Ordered order(const std::vector<kolo_order_element>& elements) {
  Ordered o;
  o.ids.assign(elements.size() - 1, -7);
  o.scratch.assign(elements.size(), 9);
  o.status = kolo_order_output(elements.data(), elements.size(), o.ids.data(), o.ids.size(),
                               o.scratch.data(), o.scratch.size());
  return o;
}

TEST(LinkedOrder, Walks) {
  auto o = order({{0, 3}, {2, 0}, {3, 2}});
  ASSERT_EQ(o.status.kind, 0u);
  EXPECT_EQ(o.ids, (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(o.scratch, (std::vector<uint8_t>{0, 1, 1}));

  auto single = order({{0, 0}});
  EXPECT_EQ(single.status.kind, 0u);
  EXPECT_TRUE(single.ids.empty());
}

TEST(LinkedOrder, Refusals) {
  struct Case {
    const char* name;
    std::vector<kolo_order_element> elements;
    uint64_t expected = 0, actual = 0;
  };
  const Case cases[] = {
      {"unreached element", {{0, 3}, {2, 0}, {3, 0}}, 2, 1},
      {"cycle", {{0, 2}, {2, 2}}},
      {"missing id", {{0, 4}, {2, 0}}},
      {"head not id 0", {{1, 2}, {2, 0}}},
      {"negative next", {{0, 2}, {2, -1}}},
      {"ids not ascending", {{0, 3}, {3, 2}, {2, 0}}},
      {"repeated id", {{0, 2}, {2, 2}, {2, 0}}},
  };
  for (const auto& c : cases) {
    auto o = order(c.elements);
    EXPECT_EQ(o.status.kind, 10u) << c.name;
    EXPECT_EQ(o.status.expected, c.expected) << c.name;
    EXPECT_EQ(o.status.actual, c.actual) << c.name;
    EXPECT_TRUE(std::all_of(o.ids.begin(), o.ids.end(), [](int32_t id) { return id == -7; }))
        << c.name << ": output untouched";
  }

  std::vector<kolo_order_element> elements = {{0, 2}, {2, 0}};
  int32_t out[4] = {};
  uint8_t scratch[4] = {};
  auto none = kolo_order_output(elements.data(), 0, out, 4, scratch, 4);
  EXPECT_EQ(none.kind, 9u);
  EXPECT_EQ(none.expected, 100002u);
  EXPECT_EQ(kolo_order_output(elements.data(), 100003, out, 4, scratch, 4).kind, 9u);
  auto small = kolo_order_output(elements.data(), 2, out, 4, scratch, 1);
  EXPECT_EQ(small.kind, 8u);
  EXPECT_EQ(small.expected, 2u);
  EXPECT_EQ(small.actual, 1u);
  EXPECT_EQ(kolo_order_output(elements.data(), 2, out, 0, scratch, 4).kind, 8u);
  EXPECT_EQ(kolo_order_output(nullptr, 2, out, 4, scratch, 4).kind, 1u);
  EXPECT_EQ(kolo_order_output(elements.data(), 2, out, 4, nullptr, 4).kind, 1u);
  EXPECT_EQ(kolo_order_output(elements.data(), 2, out, 4, scratch, uint64_t{1} << 63).kind, 1u);
  EXPECT_EQ(kolo_order_output(elements.data(), 2, out, 4, reinterpret_cast<uint8_t*>(out) + 8, 4).kind,
            1u)
      << "output and scratch overlap";
  EXPECT_EQ(kolo_order_output(elements.data(), 2, out, 4, reinterpret_cast<uint8_t*>(elements.data()) + 8, 4)
                .kind,
            1u)
      << "scratch inside the elements";
}

}  // namespace
