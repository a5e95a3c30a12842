#include "profile_import/profile_admission.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProfileEntryKind, FirstReasonWins) {
  const std::pair<uint32_t, int32_t> cases[] = {
      {0b00000, 1}, {0b11111, 0}, {0b11011, 2}, {0b11101, 0}, {0b01001, 4},
      {0b10001, 3}, {0b00011, 2}, {0xFFFFFFE0u | 0b11101, 0}, {0xFFFFFFE0u, 1},
  };
  for (auto [flags, kind] : cases) EXPECT_EQ(kolo_profile_entry_kind(flags), kind) << flags;
}

TEST(ProfileImportScan, SelectsVenuesWithSettings) {
  std::vector<uint64_t> out(100, 999);
  const uint8_t flags[] = {3, 1, 3, 2, 0xFF};
  ASSERT_EQ(kolo_profile_import_scan(flags, 5, out.data(), out.size()), 3u);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[1], 2u);
  EXPECT_EQ(out[2], 4u);
  EXPECT_EQ(out[3], 999u);

  const std::vector<uint8_t> many(150, 3);
  ASSERT_EQ(kolo_profile_import_scan(many.data(), many.size(), out.data(), out.size()), 100u);
  EXPECT_EQ(out[99], 99u);
  EXPECT_EQ(kolo_profile_import_scan(nullptr, 0, out.data(), out.size()), 0u);
}

TEST(ProfileImportScan, RefusedArgumentsWriteNothing) {
  std::vector<uint64_t> out(200, 999);
  const uint8_t flags[] = {3};
  constexpr uint64_t kRefused = UINT64_MAX;
  EXPECT_EQ(kolo_profile_import_scan(flags, 1, out.data(), 99), kRefused);
  EXPECT_EQ(kolo_profile_import_scan(nullptr, 1, out.data(), 100), kRefused);
  EXPECT_EQ(kolo_profile_import_scan(flags, uint64_t{1} << 63, out.data(), 100), kRefused);
  EXPECT_EQ(kolo_profile_import_scan(flags, 1, nullptr, 100), kRefused);
  EXPECT_EQ(kolo_profile_import_scan(flags, 1, out.data(), uint64_t{1} << 61), kRefused);
  auto* odd = reinterpret_cast<uint64_t*>(reinterpret_cast<uint8_t*>(out.data()) + 4);
  EXPECT_EQ(kolo_profile_import_scan(flags, 1, odd, 100), kRefused);
  const auto* inside = reinterpret_cast<const uint8_t*>(out.data() + 50);
  EXPECT_EQ(kolo_profile_import_scan(inside, 1, out.data(), 100), kRefused);
  EXPECT_EQ(out[0], 999u);
}

}  // namespace
