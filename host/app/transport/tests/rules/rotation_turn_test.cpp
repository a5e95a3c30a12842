#include "transport/rotation_turn.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

namespace kolo::transport {
namespace {

using kolo::core::RotationEntry;
using kolo::core::RotationState;

constexpr auto Ready = RotationState::Ready;
constexpr auto Away = RotationState::Away;
constexpr auto Skipped = RotationState::Skipped;

TEST(RotationTurn, PassesAwayAndSkippedSingersAndLeavesOutTheLiveOne) {
  struct Case {
    const char* name;
    std::vector<RotationEntry> records;
    int live;
    int next;
    QList<int> skipped;
  };
  const Case cases[] = {
      {"skipped, away, ready, live", {{1, 1, Skipped}, {2, 1, Away}, {3, 1, Ready}, {4, 1, Ready}}, 4, 3, {1}},
      {"only the live singer has a song", {{1, 0, Ready}, {2, 1, Ready}}, 2, 2, {}},
      {"everyone with a song is skipped", {{1, 1, Skipped}, {2, 0, Skipped}, {3, 1, Skipped}}, 0, 0, {1, 3}},
      {"the live singer's own skip", {{1, 0, Ready}, {2, 1, Skipped}}, 2, 0, {2}},
      {"nobody", {}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    const RotationTurn turn = planRotationTurn(c.records, c.live);
    EXPECT_EQ(turn.error, 0u) << c.name;
    EXPECT_EQ(turn.nextSingerId, c.next) << c.name;
    EXPECT_EQ(turn.skippedSingerIds, c.skipped) << c.name;
  }
}

TEST(RotationTurn, RefusalsReachTheCallerAsErrorCodes) {
  std::vector<RotationEntry> tooMany(10001);
  for (size_t i = 0; i < tooMany.size(); ++i) tooMany[i] = {int32_t(i + 1), 1, Ready};
  const RotationTurn crowded = planRotationTurn(tooMany, 0);
  EXPECT_EQ(crowded.error, 9u);
  EXPECT_EQ(crowded.nextSingerId, 0);

  tooMany.resize(10000);
  EXPECT_EQ(planRotationTurn(tooMany, 0).nextSingerId, 1);

  const std::vector<RotationEntry> badId{{1, 1, Ready}, {0, 1, Ready}};
  const RotationTurn refused = planRotationTurn(badId, 0);
  EXPECT_EQ(refused.error, 10u);
  EXPECT_EQ(refused.errorIndex, 1);
}

TEST(SingerReadiness, FirstReadySingerWithASongOrTheLiveSong) {
  const auto row = [](int id, const char* state, int queued, bool live) {
    return QVariantMap{{QStringLiteral("id"), id},
                       {QStringLiteral("state"), QString::fromUtf8(state)},
                       {QStringLiteral("queueCount"), queued},
                       {QStringLiteral("activeCurrent"), live}};
  };
  EXPECT_EQ(singerReadiness({row(1, "Away", 2, false), row(2, "Ready", 0, false), row(3, "Ready", 1, false)}), 3);
  EXPECT_EQ(singerReadiness({row(1, "Ready", 0, true)}), 1);
  EXPECT_EQ(singerReadiness({row(1, "Skipped", 2, false), row(2, "ready", 1, false)}), 0);
}

}  // namespace
}  // namespace kolo::transport
