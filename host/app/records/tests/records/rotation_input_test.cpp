#include "records/rotation_input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kolo::records {
namespace {

using kolo::core::RotationState;

TEST(SingerStatus, StatusTextsReachThePlannerByExactComparison) {
  const struct {
    QString status;
    RotationState state;
  } cases[] = {
      {"Ready", RotationState::Ready},   {"Away", RotationState::Away},
      {"Skipped", RotationState::Skipped}, {"away", RotationState::Ready},
      {"AWAY", RotationState::Ready},    {"Skipped ", RotationState::Ready},
      {"", RotationState::Ready},        {"Gone", RotationState::Ready},
  };
  for (const auto& c : cases) EXPECT_EQ(rotationState(c.status), c.state) << c.status.toStdString();
}

TEST(SingerStatus, ASingerWithoutAnEntryIsReady) {
  const SingerStatusMap statuses{{7, kStatusAway}};
  EXPECT_EQ(singerStatus(statuses, 7), "Away");
  EXPECT_EQ(singerStatus(statuses, 8), "Ready");
}

TEST(SingerStatus, RestoredSessionMovesEntriesToTheNewIds) {
  const SingerStatusMap old{{1, kStatusAway}, {2, kStatusSkipped}, {3, kStatusAway}};
  const QHash<qint32, qint32> newIds{{1, 11}, {2, 12}};
  EXPECT_EQ(remapSingerIds(old, newIds), (SingerStatusMap{{11, kStatusAway}, {12, kStatusSkipped}}));
  const QHash<qint32, qint64> enteredAt{{1, 1000}, {3, 3000}};
  EXPECT_EQ(remapSingerIds(enteredAt, newIds), (QHash<qint32, qint64>{{11, 1000}}));
}

TEST(RotationInputRows, TwelveBytesPerSingerInCoreOrderWithZeroPadding) {
  const QList<qint32> order{5, 3, 9};
  const QSet<qint32> queued{3};
  const SingerStatusMap statuses{{5, kStatusSkipped}, {9, "away"}};
  const std::vector<RotationInputRow> rows = rotationInputRows(order, queued, statuses);
  ASSERT_EQ(rows.size(), 3u);

  const unsigned char expected[36] = {
      5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0,  // skipped, nothing queued
      3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // ready, has a queued song
      9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // "away" in lower case is Ready
  };
  EXPECT_EQ(std::memcmp(rows.data(), expected, sizeof expected), 0);
}

TEST(RotationInputRows, TenThousandAndOneSingersAreRefusedByThePlanner) {
  QList<qint32> order;
  for (qint32 id = 1; id <= 10001; ++id) order.append(id);
  const auto rows = rotationInputRows(order, {}, {});
  EXPECT_THROW(kolo::core::planRotation(rows, 0), std::invalid_argument);
  EXPECT_EQ(kolo::core::planRotation(std::span(rows).first(10000), 0).nextPerformerId, 0);
}

}  // namespace
}  // namespace kolo::records
