// Per-address limits of the singer routes: at most 120 admitted requests in
// any 60 s, and three refusals in a row ban the address for 30 minutes.
// Times are milliseconds since the epoch. No Qt.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace kolo::remote {

inline constexpr int64_t kRemoteWindowMs = 60000;
inline constexpr int kRemoteRequestsPerWindow = 120;
inline constexpr int kRemoteStrikesBeforeBan = 3;
inline constexpr int64_t kRemoteBanMs = 1800000;
inline constexpr int64_t kRemoteBanRetrySeconds = 1800;

struct RateLimitResult {
  bool allowed = false;
  int64_t retryAfterSeconds = 1;
};

// What the limiter decided for one request to a rate-limited route.
struct RemoteLimitDecision {
  bool allowed = false;
  int64_t retryAfterSeconds = 0;
  const char* note = "";       // "banned", "rate-limited" or "rate-limit-ban" when refused
  int64_t bannedUntil = 0;     // with "banned" and "rate-limit-ban"
};

class RemoteRequestLimiter {
 public:
  // The window rule alone: a refused request is not recorded.
  RateLimitResult checkRemoteRateLimit(const std::string& peerKey, int64_t now, int64_t windowMs,
                                       int maxRequests);

  // Ban check, window and strikes for one request.
  RemoteLimitDecision admit(const std::string& peerKey, int64_t now);

  // Drops emptied windows, expired bans and the strikes of addresses left
  // with neither, so the tables only hold addresses active in the last
  // minute or banned now. Decisions stay as they would have been.
  void sweep(int64_t now);

  size_t windowCount() const { return windows_.size(); }
  size_t strikeCount() const { return strikes_.size(); }
  size_t banCount() const { return bans_.size(); }

 private:
  std::unordered_map<std::string, std::deque<int64_t>> windows_;
  std::unordered_map<std::string, int> strikes_;
  std::unordered_map<std::string, int64_t> bans_;
};

}  // namespace kolo::remote
