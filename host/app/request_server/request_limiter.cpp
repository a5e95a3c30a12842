#include "request_limiter.h"

#include <algorithm>

namespace kolo::remote {
namespace {

int64_t ceilSeconds(int64_t milliseconds) { return (milliseconds + 999) / 1000; }

void trim(std::deque<int64_t>& times, int64_t now, int64_t windowMs) {
  while (!times.empty() && times.front() <= now - windowMs) times.pop_front();
}

}  // namespace

RateLimitResult RemoteRequestLimiter::checkRemoteRateLimit(const std::string& peerKey, int64_t now,
                                                           int64_t windowMs, int maxRequests) {
  if (peerKey.empty() || windowMs <= 0 || maxRequests <= 0) return {false, 1};
  std::deque<int64_t>& times = windows_[peerKey];
  trim(times, now, windowMs);
  if (times.size() < static_cast<size_t>(maxRequests)) {
    times.push_back(now);
    return {true, 0};
  }
  return {false, ceilSeconds(std::max<int64_t>(1, times.front() + windowMs - now))};
}

RemoteLimitDecision RemoteRequestLimiter::admit(const std::string& peerKey, int64_t now) {
  const auto ban = bans_.find(peerKey);
  const int64_t until = ban == bans_.end() ? 0 : ban->second;
  if (now < until) return {false, std::max<int64_t>(1, ceilSeconds(until - now)), "banned", until};
  if (until > 0) bans_.erase(ban);

  const RateLimitResult window = checkRemoteRateLimit(peerKey, now, kRemoteWindowMs, kRemoteRequestsPerWindow);
  if (window.allowed) {
    strikes_.erase(peerKey);
    return {true, 0, "", 0};
  }
  const int strikes = ++strikes_[peerKey];
  if (strikes < kRemoteStrikesBeforeBan) return {false, window.retryAfterSeconds, "rate-limited", 0};
  const int64_t bannedUntil = now + kRemoteBanMs;
  bans_[peerKey] = bannedUntil;
  return {false, kRemoteBanRetrySeconds, "rate-limit-ban", bannedUntil};
}

void RemoteRequestLimiter::sweep(int64_t now) {
  for (auto it = windows_.begin(); it != windows_.end();) {
    trim(it->second, now, kRemoteWindowMs);
    it = it->second.empty() ? windows_.erase(it) : std::next(it);
  }
  std::erase_if(bans_, [now](const auto& entry) { return now >= entry.second; });
  // Without a window or a ban the next request is admitted, which clears
  // the strikes anyway.
  std::erase_if(strikes_, [this](const auto& entry) {
    return !windows_.contains(entry.first) && !bans_.contains(entry.first);
  });
}

}  // namespace kolo::remote
