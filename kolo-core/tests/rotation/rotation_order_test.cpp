#include "rotation/rotation_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t R = 0, A = 1, S = 2;

struct Outcome {
  NativeStatus status;
  int32_t next = -99;
  uint64_t count = 99;
  std::vector<int32_t> ids;
};

Outcome run(const std::vector<RotationRow>& rows, int32_t live, uint64_t capacity = 16) {
  Outcome out;
  out.ids.assign(capacity, -7);
  out.status = kolo_rotation_order(rows.empty() ? nullptr : rows.data(), rows.size(), live,
                                   capacity ? out.ids.data() : nullptr, capacity, &out.next,
                                   &out.count);
  if (out.status.kind == 0) out.ids.resize(out.count);
  return out;
}

TEST(RotationOrder, Choices) {
  struct Case {
    const char* name;
    std::vector<RotationRow> rows;
    int32_t live;
    int32_t next;
    std::vector<int32_t> passed;
  };
  const Case cases[] = {
      {"no rows", {}, 0, 0, {}},
      {"first ready wins", {{1, 1, R}, {2, 1, S}}, 0, 1, {}},
      {"skipped before ready is passed over, away is not", {{1, 1, S}, {2, 1, A}, {3, 1, R}}, 0, 3, {1}},
      {"live singer chosen again when alone", {{1, 1, R}}, 1, 1, {}},
      {"singers without a song are never chosen", {{1, 0, R}, {2, 1, S}}, 0, 0, {2}},
      {"live skipped singer passed over last", {{1, 1, S}, {2, 1, S}}, 1, 0, {2, 1}},
      {"search starts at the top, not at the live singer", {{1, 1, R}, {2, 1, R}, {3, 1, R}}, 2, 1, {}},
      {"live singer only when no other is ready", {{1, 1, R}, {2, 1, S}, {3, 1, A}}, 1, 1, {2}},
      {"skipped after the chosen singer keep their place", {{1, 1, R}, {2, 1, S}}, 0, 1, {}},
  };
  for (const auto& c : cases) {
    auto out = run(c.rows, c.live);
    ASSERT_EQ(out.status.kind, 0u) << c.name;
    EXPECT_EQ(out.next, c.next) << c.name;
    EXPECT_EQ(out.ids, c.passed) << c.name;
  }
}

TEST(RotationOrder, FirstMalformedRowWins) {
  struct Case { std::vector<RotationRow> rows; uint64_t index; };
  const Case cases[] = {
      {{{1, 1, R}, {0, 1, R}}, 1},
      {{{1, 1, 3}}, 0},
      {{{1, 2, R}}, 0},
      {{{1, 1, R}, {2, 1, R}, {-5, 9, 9}, {0, 0, 0}}, 2},
  };
  for (const auto& c : cases) {
    auto out = run(c.rows, 0);
    EXPECT_EQ(out.status.kind, 10u);
    EXPECT_EQ(out.status.position, c.index);
    EXPECT_EQ(out.next, -99);
  }
}

TEST(RotationOrder, TooManyRowsCheckedBeforePointers) {
  auto s = kolo_rotation_order(nullptr, 10001, 0, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(s.kind, 9u);
  EXPECT_EQ(s.expected, 10000u);
  EXPECT_EQ(s.actual, 10001u);
}

TEST(RotationOrder, PassedOverListMustFit) {
  auto out = run({{1, 1, S}, {2, 1, S}}, 0, 1);
  EXPECT_EQ(out.status.kind, 8u);
  EXPECT_EQ(out.status.expected, 2u);
  EXPECT_EQ(out.status.actual, 1u);
  EXPECT_EQ(out.next, -99);
  EXPECT_EQ(out.count, 99u);
  EXPECT_EQ(out.ids[0], -7);
}

TEST(RotationOrder, PointerRules) {
  RotationRow rows[2] = {{1, 1, R}, {2, 1, S}};
  int32_t ids[4];
  int32_t next = 0;
  alignas(8) uint64_t counts[2] = {0, 0};
  auto kind = [&](const RotationRow* r, uint64_t n, int32_t* i, uint64_t cap, int32_t* nx,
                  uint64_t* c) { return kolo_rotation_order(r, n, 0, i, cap, nx, c).kind; };
  EXPECT_EQ(kind(rows, 2, ids, 4, nullptr, counts), 1u);
  EXPECT_EQ(kind(rows, 2, ids, 4, &next, nullptr), 1u);
  EXPECT_EQ(kind(nullptr, 2, ids, 4, &next, counts), 1u);
  EXPECT_EQ(kind(rows, 2, nullptr, 4, &next, counts), 1u);
  EXPECT_EQ(kind(rows, 2, ids, uint64_t{1} << 61, &next, counts), 1u);
  auto* misaligned_rows =
      reinterpret_cast<const RotationRow*>(reinterpret_cast<const char*>(rows) + 1);
  EXPECT_EQ(kind(misaligned_rows, 0, ids, 4, &next, counts), 1u);
  auto* misaligned_count = reinterpret_cast<uint64_t*>(reinterpret_cast<char*>(counts) + 4);
  EXPECT_EQ(kind(rows, 2, ids, 4, &next, misaligned_count), 1u);
  // The id array overlapping the rows, and the next-singer value inside the id array.
  EXPECT_EQ(kind(rows, 2, reinterpret_cast<int32_t*>(rows), 2, &next, counts), 1u);
  EXPECT_EQ(kind(rows, 2, ids, 4, &ids[3], counts), 1u);
  // An empty id array is not compared.
  EXPECT_EQ(kind(rows, 1, nullptr, 0, &next, counts), 0u);
  EXPECT_EQ(next, 1);
}

}  // namespace
