// Whether the bytes a singer-request connection has sent so far hold one
// complete request, must wait for more, or are refused. No Qt: the fuzzer
// reaches it in the sanitizer build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kolo::remote {

struct RemoteServerLimits {
  int64_t maxConnections = 64;
  int64_t maxRequestBytes = 131072;
  int64_t maxBodyBytes = 65536;
  int32_t requestTimeoutMs = 30000;
};

// The core's constants.
RemoteServerLimits remoteServerLimits();

struct RemoteBufferCheck {
  bool complete = false;
  bool failed = false;
  int status = 0;
  std::string errorBody;
};

// {"status":"error","message":"<message>"}, keys in that order, unescaped:
// only fixed sentences reach it.
std::string remoteErrorBody(std::string_view message);

// One full admission of the buffer, without a target limit.
RemoteBufferCheck admitRemoteRequestBuffer(std::string_view buffer, uint64_t maxRequestBytes,
                                           uint64_t maxBodyBytes);

// The same outcome as admitRemoteRequestBuffer at every call, for a buffer
// that only grows between calls, without rescanning what was already seen:
// the terminator is searched only in the new bytes (and the three before
// them), and once the headers are in, admission runs again only when the
// declared length has arrived.
class RemoteRequestScan {
 public:
  RemoteRequestScan(uint64_t maxRequestBytes, uint64_t maxBodyBytes)
      : maxRequestBytes_(maxRequestBytes), maxBodyBytes_(maxBodyBytes) {}

  RemoteBufferCheck check(std::string_view buffer);

 private:
  uint64_t maxRequestBytes_;
  uint64_t maxBodyBytes_;
  uint64_t scanned_ = 0;
  uint64_t expectedLength_ = 0;  // 0 until the headers are in
};

}  // namespace kolo::remote
