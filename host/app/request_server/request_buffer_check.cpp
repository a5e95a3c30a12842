#include "request_buffer_check.h"

#include "rejection/request_admission.h"
#include "settings/settings_values.h"

namespace kolo::remote {
namespace {

constexpr std::string_view kTerminator = "\r\n\r\n";

const char* refusalMessage(uint32_t detail) {
  switch (detail) {
    case 1: return "Request too large";
    case 2: return "Request body too large";
    case 3: return "Invalid content length";
    case 4: return "Malformed request line";
    default: return "Unsupported or malformed headers";
  }
}

RemoteBufferCheck fromAdmission(const kolo::core::HttpAdmission& admission) {
  RemoteBufferCheck check;
  if (admission.outcome == kolo::core::kHttpComplete) {
    check.complete = true;
  } else if (admission.outcome >= 400) {
    check.failed = true;
    check.status = static_cast<int>(admission.outcome);
    check.errorBody = remoteErrorBody(refusalMessage(admission.detail));
  }
  return check;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool namedContentLength(std::string_view name) {
  constexpr std::string_view wanted = "content-length";
  if (name.size() != wanted.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (lower(name[i]) != wanted[i]) return false;
  }
  return true;
}

// The declared body length of a header block the admission has already
// accepted: every Content-Length there is the same valid decimal.
uint64_t declaredBodyLength(std::string_view head) {
  size_t start = head.find("\r\n");
  while (start != std::string_view::npos && start + 2 < head.size()) {
    start += 2;
    const size_t end = head.find("\r\n", start);
    const std::string_view line = head.substr(start, end == std::string_view::npos ? end : end - start);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && namedContentLength(line.substr(0, colon))) {
      uint64_t value = 0;
      for (char c : line.substr(colon + 1)) {
        if (c >= '0' && c <= '9') value = value * 10 + static_cast<uint64_t>(c - '0');
      }
      return value;
    }
    start = end;
  }
  return 0;
}

}  // namespace

RemoteServerLimits remoteServerLimits() {
  return {kolo_remote_max_connections(), static_cast<int64_t>(kolo_remote_max_request_bytes()),
          static_cast<int64_t>(kolo_remote_max_body_bytes()), kolo_remote_request_timeout_seconds() * 1000};
}

std::string remoteErrorBody(std::string_view message) {
  std::string body = R"({"status":"error","message":")";
  body += message;
  body += "\"}";
  return body;
}

RemoteBufferCheck admitRemoteRequestBuffer(std::string_view buffer, uint64_t maxRequestBytes,
                                           uint64_t maxBodyBytes) {
  return fromAdmission(kolo::core::admitHttpRequest(buffer, maxRequestBytes, maxBodyBytes, UINT64_MAX));
}

RemoteBufferCheck RemoteRequestScan::check(std::string_view buffer) {
  const uint64_t size = buffer.size();
  if (size > maxRequestBytes_) {
    RemoteBufferCheck check;
    check.failed = true;
    check.status = 413;
    check.errorBody = remoteErrorBody(refusalMessage(1));
    return check;
  }
  if (expectedLength_ == 0) {
    const uint64_t from = scanned_ >= 3 ? scanned_ - 3 : 0;
    const size_t end = buffer.find(kTerminator, from);
    scanned_ = size;
    if (end == std::string_view::npos) return {};
    RemoteBufferCheck check = admitRemoteRequestBuffer(buffer, maxRequestBytes_, maxBodyBytes_);
    if (!check.complete && !check.failed) {
      expectedLength_ = end + kTerminator.size() + declaredBodyLength(buffer.substr(0, end + 2));
    }
    return check;
  }
  if (size < expectedLength_) return {};
  return admitRemoteRequestBuffer(buffer, maxRequestBytes_, maxBodyBytes_);
}

}  // namespace kolo::remote
