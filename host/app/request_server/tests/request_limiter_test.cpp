#include "request_limiter.h"

#include <gtest/gtest.h>

namespace kolo::remote {
namespace {

constexpr int64_t t0 = 1'700'000'000'000;

void fillWindow(RemoteRequestLimiter& limiter, const std::string& peer, int64_t now) {
  for (int i = 0; i < kRemoteRequestsPerWindow; ++i) ASSERT_TRUE(limiter.admit(peer, now).allowed);
}

TEST(RequestLimiter, The121stRequestWaitsForTheOldestToLeave) {
  RemoteRequestLimiter limiter;
  fillWindow(limiter, "10.0.0.2", t0);
  const RemoteLimitDecision refused = limiter.admit("10.0.0.2", t0 + 20500);
  EXPECT_FALSE(refused.allowed);
  EXPECT_STREQ(refused.note, "rate-limited");
  EXPECT_EQ(refused.retryAfterSeconds, 40);  // 39.5 s rounded up
  EXPECT_TRUE(limiter.admit("10.0.0.3", t0 + 20500).allowed) << "other peers are counted apart";
  EXPECT_TRUE(limiter.admit("10.0.0.2", t0 + 60000).allowed) << "a time equal to now - window has left";
}

TEST(RequestLimiter, ThirdRefusalInARowBansAndTheBanRunsOut) {
  RemoteRequestLimiter limiter;
  fillWindow(limiter, "p", t0);
  EXPECT_STREQ(limiter.admit("p", t0 + 1).note, "rate-limited");
  EXPECT_STREQ(limiter.admit("p", t0 + 2).note, "rate-limited");
  const RemoteLimitDecision ban = limiter.admit("p", t0 + 3);
  EXPECT_STREQ(ban.note, "rate-limit-ban");
  EXPECT_EQ(ban.retryAfterSeconds, 1800);
  EXPECT_EQ(ban.bannedUntil, t0 + 3 + kRemoteBanMs);

  const RemoteLimitDecision banned = limiter.admit("p", t0 + 3 + kRemoteBanMs - 1);
  EXPECT_STREQ(banned.note, "banned");
  EXPECT_EQ(banned.retryAfterSeconds, 1) << "never below one second";
  EXPECT_EQ(banned.bannedUntil, ban.bannedUntil);

  EXPECT_TRUE(limiter.admit("p", t0 + 3 + kRemoteBanMs).allowed);
  EXPECT_EQ(limiter.banCount(), 0u);
  EXPECT_EQ(limiter.strikeCount(), 0u);
}

TEST(RequestLimiter, RefusalsBetweenAdmittedRequestsNeverBan) {
  RemoteRequestLimiter limiter;
  for (int i = 0; i < kRemoteRequestsPerWindow; ++i) ASSERT_TRUE(limiter.admit("p", t0 + i * 100).allowed);
  for (int round = 0; round < 5; ++round) {
    const int64_t leaves = t0 + kRemoteWindowMs + round * 100;  // one more time leaves the window
    EXPECT_FALSE(limiter.admit("p", leaves - 1).allowed);
    EXPECT_FALSE(limiter.admit("p", leaves - 1).allowed);
    EXPECT_TRUE(limiter.admit("p", leaves).allowed) << "round " << round;
  }
  EXPECT_EQ(limiter.banCount(), 0u);
  EXPECT_EQ(limiter.strikeCount(), 0u);
}

TEST(RequestLimiter, RefusesEmptyKeysAndBadLimits) {
  RemoteRequestLimiter limiter;
  for (const auto& [key, window, count] :
       std::vector<std::tuple<std::string, int64_t, int>>{{"", 60000, 120}, {"p", 0, 120}, {"p", 60000, 0}}) {
    const RateLimitResult result = limiter.checkRemoteRateLimit(key, t0, window, count);
    EXPECT_FALSE(result.allowed);
    EXPECT_EQ(result.retryAfterSeconds, 1);
  }
  EXPECT_FALSE(limiter.admit("", t0).allowed);
  EXPECT_FALSE(limiter.admit("", t0).allowed);
  EXPECT_STREQ(limiter.admit("", t0).note, "rate-limit-ban") << "the empty key collects strikes like any peer";
}

TEST(RequestLimiter, SweepForgetsIdleAddressesAndExpiredBans) {
  RemoteRequestLimiter limiter;
  for (int i = 0; i < 1000; ++i) limiter.admit("10.1." + std::to_string(i), t0);
  fillWindow(limiter, "b", t0);
  for (int i = 1; i <= 3; ++i) limiter.admit("b", t0 + i);
  limiter.sweep(t0 + 30000);
  EXPECT_EQ(limiter.windowCount(), 1001u) << "still inside the window";
  limiter.sweep(t0 + kRemoteWindowMs + 10);
  EXPECT_EQ(limiter.windowCount(), 0u);
  EXPECT_EQ(limiter.banCount(), 1u) << "the ban is still running";
  EXPECT_EQ(limiter.strikeCount(), 1u);
  EXPECT_STREQ(limiter.admit("b", t0 + kRemoteWindowMs + 20).note, "banned");
  limiter.sweep(t0 + 3 + kRemoteBanMs);
  EXPECT_EQ(limiter.banCount(), 0u);
  EXPECT_EQ(limiter.strikeCount(), 0u);
  EXPECT_TRUE(limiter.admit("b", t0 + 3 + kRemoteBanMs).allowed);
}

}  // namespace
}  // namespace kolo::remote
