#include "media_batch/media_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kDigest(64, 'a');
constexpr uint32_t kStrings = 7;

struct Record {
  std::string key = kDigest;
  std::string kind = "plain";
  uint64_t language = 3, size = 100;
  uint32_t members = 3, flags = kStrings;
};

bool check(const std::vector<Record>& records, bool digest) {
  std::vector<kolo_lyric_record_view> views;
  for (const auto& r : records) {
    views.push_back({r.key.data(), r.key.size(), r.kind.data(), r.kind.size(), r.language, r.size,
                     r.members, r.flags});
  }
  return kolo_lyric_records_check(views.data(), views.size(), digest) == 1;
}

TEST(LyricRecords, Rules) {
  struct Case {
    const char* name;
    Record record;
    bool digest, passes;
  };
  const auto with = [](auto change) {
    Record r;
    change(r);
    return r;
  };
  const Case cases[] = {
      {"plain record", Record{}, true, true},
      {"synchronized record", with([](Record& r) { r.kind = "synchronized"; }), true, true},
      {"kind Plain", with([](Record& r) { r.kind = "Plain"; }), false, false},
      {"fourth member", with([](Record& r) { r.members = 4; }), false, false},
      {"description not a string", with([](Record& r) { r.flags = 3; }), false, false},
      {"empty language", with([](Record& r) { r.language = 0; }), false, false},
      {"document of 8192 bytes", with([](Record& r) { r.size = 8192; }), false, true},
      {"document of 8193 bytes", with([](Record& r) { r.size = 8193; }), false, false},
      {"upper-case digest", with([](Record& r) { r.key[10] = 'A'; }), true, false},
      {"upper-case key without the digest rule", with([](Record& r) { r.key = "Key"; }), false, true},
      {"digest of 63 characters", with([](Record& r) { r.key.pop_back(); }), true, false},
      {"non-hex digest", with([](Record& r) { r.key[0] = 'g'; }), true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(check({c.record}, c.digest), c.passes) << c.name;
  EXPECT_FALSE(check({Record{}, with([](Record& r) { r.members = 2; })}, true)) << "one failing record";
}

TEST(LyricRecords, Arrays) {
  EXPECT_EQ(kolo_lyric_records_check(nullptr, 0, 1), 1);
  EXPECT_EQ(kolo_lyric_records_check(nullptr, 1, 1), 0);
  EXPECT_TRUE(check(std::vector<Record>(4096), true));
  EXPECT_FALSE(check(std::vector<Record>(4097), true));
  kolo_lyric_record_view bad{nullptr, 3, "plain", 5, 1, 1, 3, kStrings};
  EXPECT_EQ(kolo_lyric_records_check(&bad, 1, 0), 0) << "bad key view";
  alignas(8) uint8_t storage[2 * sizeof(kolo_lyric_record_view)] = {};
  EXPECT_EQ(kolo_lyric_records_check(reinterpret_cast<kolo_lyric_record_view*>(storage + 4), 1, 0), 0);
}

}  // namespace
