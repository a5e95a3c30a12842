#include "update_artifacts/update_manifest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

constexpr uint32_t kAllConditions =
    KOLO_MANIFEST_EXPIRY_VALID | KOLO_MANIFEST_NOT_EXPIRED | KOLO_MANIFEST_COMPATIBLE;

int32_t match(std::string_view product, std::string_view channel, std::string_view expected,
              std::string_view version, std::string_view minimum, uint32_t bits = kAllConditions) {
  return kolo_update_manifest_match(bytes(product), product.size(), bytes(channel), channel.size(),
                                    bytes(expected), expected.size(), bytes(version),
                                    version.size(), bytes(minimum), minimum.size(), bits);
}

TEST(UpdateManifest, MatchesProductChannelAndVersion) {
  struct Case {
    std::string product, channel, expected, version, minimum;
    uint32_t bits;
    int32_t result;
  };
  const Case cases[] = {
      {"kolo", "stable", "stable", "1.3.6", "1.0.0", kAllConditions, 0},
      {"kolo", "stable", "stable", "1.0.12\n", "1.0.0\n", kAllConditions, 0},
      {"kolo", "beta", "beta", "1.0.0", "1.0.0", kAllConditions, 0},
      {"Kolo", "stable", "stable", "1.3.6", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "Stable", "1.3.6", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "1.3.6\n\n", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "01.3.6", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "1.03.6", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "1.3.06", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "2.0.0", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "1.3", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "1.3.6.1", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "1.3.x", "1.0.0", kAllConditions, 1},
      {"kolo", "stable", "stable", "1.3.6", "1.0.0", kAllConditions & ~KOLO_MANIFEST_NOT_EXPIRED, 2},
      {"kolo", "stable", "stable", "1.3.6", "1.0.0", kAllConditions & ~KOLO_MANIFEST_EXPIRY_VALID, 2},
      {"kolo", "stable", "stable", "1.3.6", "1.0.0", kAllConditions & ~KOLO_MANIFEST_COMPATIBLE, 2},
      {"kolo", "stable", "stable", "1.3.6", "1.4", kAllConditions, 2},
      {"kolo", "stable", "beta", "1.3.6", "1.0.0", 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match(c.product, c.channel, c.expected, c.version, c.minimum, c.bits), c.result)
        << c.product << " " << c.channel << "/" << c.expected << " " << c.version << " "
        << c.minimum << " " << c.bits;
  }
  EXPECT_EQ(kolo_update_manifest_match(nullptr, 4, bytes("s"), 1, bytes("s"), 1, bytes("1.0.0"), 5,
                                       bytes("1.0.0"), 5, kAllConditions),
            1);
  EXPECT_EQ(kolo_update_manifest_match(bytes("kolo"), 4, bytes("s"), 1, bytes("s"), 1,
                                       bytes("1.0.0"), 5, nullptr, 5, kAllConditions),
            2);
}

int64_t select(const std::vector<std::pair<std::string, std::string>>& targets,
               std::string_view platform, std::string_view architecture, bool legacy = false) {
  std::vector<kolo_update_artifact_target> records;
  for (const auto& [p, a] : targets) records.push_back({bytes(p), p.size(), bytes(a), a.size()});
  return kolo_update_artifact_select(records.empty() ? nullptr : records.data(), records.size(),
                                     bytes(platform), platform.size(), bytes(architecture),
                                     architecture.size(), legacy);
}

TEST(UpdateArtifacts, SelectsTheFirstFittingTarget) {
  EXPECT_EQ(select({{"windows", "x64"}, {"", ""}}, "windows", "arm64"), 1);
  EXPECT_EQ(select({{"windows", "x64"}, {"", ""}}, "windows", "x64"), 0);
  EXPECT_EQ(select({{"windows", ""}}, "windows", "arm64"), 0);
  EXPECT_EQ(select({{"Windows", "x64"}}, "windows", "x64"), KOLO_ARTIFACT_NONE);
  EXPECT_EQ(select({{"linux", "x64"}}, "windows", "x64"), KOLO_ARTIFACT_NONE);
  EXPECT_EQ(select({}, "windows", "x64", true), KOLO_ARTIFACT_USE_MANIFEST);
  EXPECT_EQ(select({}, "windows", "x64", false), KOLO_ARTIFACT_NONE);
}

TEST(UpdateArtifacts, SelectRefusesBadArrays) {
  alignas(8) uint8_t area[80] = {};
  auto* misaligned = reinterpret_cast<const kolo_update_artifact_target*>(area + 4);
  EXPECT_EQ(kolo_update_artifact_select(misaligned, 1, nullptr, 0, nullptr, 0, 1), -1);
  EXPECT_EQ(kolo_update_artifact_select(nullptr, 2, nullptr, 0, nullptr, 0, 1), -1);
  EXPECT_EQ(kolo_update_artifact_select(reinterpret_cast<const kolo_update_artifact_target*>(area),
                                        uint64_t{1} << 60, nullptr, 0, nullptr, 0, 1),
            -1);
  const kolo_update_artifact_target bad[] = {{nullptr, 3, nullptr, 0}, {nullptr, 0, nullptr, 0}};
  EXPECT_EQ(kolo_update_artifact_select(bad, 2, bytes("windows"), 7, bytes("x64"), 3, 0), -1)
      << "a bad target ends the walk before a later match";
}

TEST(UpdateArtifacts, AcceptsSizeAddressAndDigest) {
  const std::string digest(64, 'a');
  const std::string upper(64, 'A');
  constexpr uint32_t kAll = 31;
  struct Case {
    double size;
    uint32_t bits;
    std::string digest;
    uint32_t code;
    int64_t written_size;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {1, kAll, digest, KOLO_ARTIFACT_ACCEPTED, 1},
      {2147483648.0, kAll, digest + "\n", KOLO_ARTIFACT_ACCEPTED, 2147483648},
      {2147483649.0, kAll, digest, KOLO_ARTIFACT_BAD_SIZE, 0},
      {0, kAll, digest, KOLO_ARTIFACT_BAD_SIZE, 0},
      {1.5, kAll, digest, KOLO_ARTIFACT_BAD_SIZE, 0},
      {inf, kAll, digest, KOLO_ARTIFACT_BAD_SIZE, 0},
      {std::nan(""), kAll, digest, KOLO_ARTIFACT_BAD_SIZE, 0},
      {-4, kAll, digest, KOLO_ARTIFACT_BAD_SIZE, 0},
      {100, kAll, upper, KOLO_ARTIFACT_BAD_ADDRESS, 100},
      {100, kAll & ~KOLO_ARTIFACT_URL_SAME_PORT, digest, KOLO_ARTIFACT_BAD_ADDRESS, 100},
      {100, kAll, digest.substr(1), KOLO_ARTIFACT_BAD_ADDRESS, 100},
      {100, kAll, digest + "\n\n", KOLO_ARTIFACT_BAD_ADDRESS, 100},
  };
  for (const auto& c : cases) {
    kolo_update_artifact_check result{99, 99, 99};
    ASSERT_EQ(kolo_update_artifact_accept(c.size, c.bits, bytes(c.digest), c.digest.size(), &result), 1);
    EXPECT_EQ(result.code, c.code) << c.size << " " << c.bits << " " << c.digest;
    EXPECT_EQ(result.reserved, 0u);
    EXPECT_EQ(result.size, c.written_size) << c.size;
  }
}

TEST(UpdateArtifacts, AcceptRefusesGeometry) {
  alignas(8) uint8_t area[32] = {};
  kolo_update_artifact_check result{};
  EXPECT_EQ(kolo_update_artifact_accept(1, 31, nullptr, 1, &result), 0);
  EXPECT_EQ(kolo_update_artifact_accept(1, 31, nullptr, 0, nullptr), 0);
  EXPECT_EQ(kolo_update_artifact_accept(1, 31, nullptr, 0,
                                        reinterpret_cast<kolo_update_artifact_check*>(area + 4)),
            0);
  EXPECT_EQ(kolo_update_artifact_accept(1, 31, area, 8,
                                        reinterpret_cast<kolo_update_artifact_check*>(area)),
            0);
}

TEST(UpdateArtifacts, ReadinessReasonsInOrder) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0x000, 0}, {0x200, 0}, {0x201, 1}, {0x1FE, 2}, {0x1FC, 3}, {0x008, 4}, {0x010, 4},
      {0x120, 6}, {0x100, 6}, {0x0A0, 5}, {0x040, 5}, {0x080, 5}, {0xFFFFFE00, 0},
  };
  for (auto [bits, code] : cases) EXPECT_EQ(kolo_update_readiness_code(bits), code) << bits;
}

}  // namespace
