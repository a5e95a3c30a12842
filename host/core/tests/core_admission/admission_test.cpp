#include "admission/record_admission.h"
#include "admission/rotation_plan.h"
#include "native_calls/json_text.h"
#include "rejection/admission.h"
#include "rejection/rejection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kolo::core {
namespace {

// Runs `body` inside a fresh collector and returns the collector.
template <typename Body>
CoreRejectionCollector collect(Body&& body) {
  CoreRejectionCollector collector;
  CoreRejectionScope scope(collector);
  body();
  return collector;
}

TEST(LinkedOrder, ResolvesChains) {
  const std::vector<OrderLink> links = {{0, 3}, {1, 0}, {2, 1}, {3, 2}};
  EXPECT_EQ(resolveLinkedOrder(links), (std::vector<int32_t>{3, 2, 1}));
  const std::vector<OrderLink> headOnly = {{0, 0}};
  EXPECT_EQ(resolveLinkedOrder(headOnly), std::vector<int32_t>{});
}

TEST(LinkedOrder, RefusalsAreRecorded) {
  struct Case {
    const char* name;
    std::vector<OrderLink> links;
    uint32_t reason;
  };
  std::vector<OrderLink> tooMany(100003);
  for (size_t i = 0; i < tooMany.size(); ++i) {
    tooMany[i] = {static_cast<int32_t>(i), i + 1 < tooMany.size() ? static_cast<int32_t>(i + 1) : 0};
  }
  const Case cases[] = {
      {"no head", {}, 9},
      {"too many pairs", tooMany, 9},
      {"chain misses a pair", {{0, 1}, {1, 0}, {2, 0}}, 10},
      {"cycle", {{0, 1}, {1, 2}, {2, 1}}, 10},
      {"unknown successor", {{0, 5}, {1, 0}}, 10},
  };
  for (const auto& c : cases) {
    std::optional<std::vector<int32_t>> result;
    auto collector = collect([&] { result = resolveLinkedOrder(c.links); });
    EXPECT_FALSE(result) << c.name;
    EXPECT_EQ(collector.first.target, 44u) << c.name;
    EXPECT_EQ(collector.first.reason, c.reason) << c.name;
    EXPECT_EQ(collector.first.length, c.links.size()) << c.name;
  }
}

TEST(GenerationField, DecodesAndRefuses) {
  EXPECT_EQ(decodeGenerationField("a\\tb\\\\c\\x"), "a\tb\\c\\x");
  EXPECT_EQ(decodeGenerationField(""), "");
  auto collector = collect([] {
    EXPECT_THROW(decodeGenerationField(std::string("a\0b", 3)), std::invalid_argument);
  });
  EXPECT_EQ(collector.first.target, 45u);
  EXPECT_EQ(collector.first.reason, 10u);
  EXPECT_EQ(collector.first.length, 3u);
}

TEST(JsonText, EscapesControlsOnly) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Plain", "Plain"},
      {std::string("a\tb\x01", 4), "a\\tb\\u0001"},
      {"\"q\"\\", "\\\"q\\\"\\\\"},
      {"\b\f\n\r", "\\b\\f\\n\\r"},
      {"\x7f\xc3\xa9", "\x7f\xc3\xa9"},  // DEL and UTF-8 pass through
      {std::string("\0", 1), "\\u0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonEscapeCoreText(c.in), c.out) << c.out;
}

TEST(RotationPlanWrapper, ChoosesAndReportsPassedOver) {
  using S = RotationState;
  const std::vector<RotationEntry> entries = {{1, 1, S::Skipped}, {2, 1, S::Away}, {3, 1, S::Ready}};
  RotationPlan plan = planRotation(entries, 0);
  EXPECT_EQ(plan.nextPerformerId, 3);
  EXPECT_EQ(plan.passedOver, std::vector<int32_t>{1});

  EXPECT_EQ(planRotation({}, 0).nextPerformerId, 0);
  const std::vector<RotationEntry> liveOnly = {{4, 1, S::Ready}, {5, 0, S::Ready}};
  EXPECT_EQ(planRotation(liveOnly, 4).nextPerformerId, 4);
}

TEST(RotationPlanWrapper, RefusalsThrowAfterRecording) {
  using S = RotationState;
  struct Case {
    const char* name;
    std::vector<RotationEntry> entries;
    uint32_t reason;
    uint64_t offset;
    uint64_t expected;
  };
  std::vector<RotationEntry> tooMany(10001, RotationEntry{1, 1, S::Ready});
  tooMany[5].singerId = 0;  // the count is refused before any row is looked at
  const Case cases[] = {
      {"too many", tooMany, 9, 0, 10000},
      {"singer id 0", {{1, 1, S::Ready}, {0, 1, S::Ready}}, 10, 1, 0},
      {"state out of range", {{1, 1, static_cast<S>(3)}}, 10, 0, 0},
      {"queued flag out of range", {{1, 2, S::Ready}}, 10, 0, 0},
  };
  for (const auto& c : cases) {
    auto collector = collect([&] { EXPECT_THROW(planRotation(c.entries, 0), std::invalid_argument) << c.name; });
    EXPECT_EQ(collector.first.target, 39u) << c.name;
    EXPECT_EQ(collector.first.reason, c.reason) << c.name;
    EXPECT_EQ(collector.first.offset, c.offset) << c.name;
    EXPECT_EQ(collector.first.expected, c.expected) << c.name;
  }
}

SharedZipIdentity identity(std::string audio, std::string graphics) {
  return std::make_shared<const KaraokeZipIdentity>(
      KaraokeZipIdentity{{std::move(audio), 1, 100}, {std::move(graphics), 2, 200}});
}

TEST(ArchiveRecord, PackageRules) {
  EXPECT_TRUE(admitArchiveRecord("/m/song.ZIP", identity("a.mp3", "a.cdg")));
  EXPECT_FALSE(admitArchiveRecord("/m/song.mp3", identity("a.mp3", "a.cdg")));
  EXPECT_FALSE(admitArchiveRecord("/m/song.zip", identity("same", "same")));
  EXPECT_FALSE(admitArchiveRecord("/m/song.zip", identity("", "a.cdg")));
  EXPECT_FALSE(admitArchiveRecord("/m/song.zip", nullptr));
}

TEST(PartnerNames, RefreshByEntryKind) {
  const std::string ann = "Ann";
  const std::string bob = "Bob";
  SingerNameLookup lookup = [&](int32_t id) -> const std::string* {
    return id == 2 ? &ann : id == 3 ? &bob : nullptr;
  };
  QueueEntry live;
  live.singerId = 1;
  live.partnerIds = {2, 3, 0, 0};
  live.partnerNames = {"old", "", "stale", ""};
  ASSERT_TRUE(refreshPartnerNames(live, lookup));
  EXPECT_EQ(live.partnerNames, (PartnerNames{"Ann", "Bob", "", ""}));

  QueueEntry gap = live;
  gap.partnerIds = {2, 0, 3, 0};
  EXPECT_FALSE(refreshPartnerNames(gap, lookup));
  EXPECT_EQ(gap.partnerNames, live.partnerNames);

  HistoryEntry played;
  played.singerId = 1;
  played.partnerIds = {2, 0, 9, 0};
  played.partnerNames = {"", "Guest", "Gone", ""};
  ASSERT_TRUE(refreshPartnerNames(played, lookup));
  EXPECT_EQ(played.partnerNames, (PartnerNames{"Ann", "Guest", "Gone", ""}));
}

}  // namespace
}  // namespace kolo::core
