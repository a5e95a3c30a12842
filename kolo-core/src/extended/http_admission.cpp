#include "extended/http_admission.h"

#include "native/entry.h"

#include <optional>

namespace kolo::extended {
namespace {

bool is_token(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool all_token(std::string_view s) {
  for (char c : s) {
    if (!is_token(c)) return false;
  }
  return true;
}

bool name_is(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    if (c != lower[i]) return false;
  }
  return true;
}

std::optional<uint64_t> decimal(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  uint64_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<uint64_t>(c - '0');
    if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

KoloHttpAdmission refuse(uint32_t outcome, uint32_t reason) { return {outcome, reason, 0, 0, 0, 0, 0}; }

}  // namespace

KoloHttpAdmission admit_request(std::string_view buffer, uint64_t max_request_length, uint64_t max_content_length,
                                uint64_t max_target_length) {
  if (buffer.size() > max_request_length) return refuse(KOLO_HTTP_TOO_LARGE, KOLO_HTTP_REASON_REQUEST_TOO_LARGE);
  const size_t header_end = buffer.find("\r\n\r\n");
  if (header_end == std::string_view::npos) return refuse(KOLO_HTTP_INCOMPLETE, KOLO_HTTP_REASON_NONE);

  const size_t line_end = buffer.find("\r\n");
  const std::string_view line = buffer.substr(0, line_end);
  const size_t first = line.find(' ');
  const size_t last = line.rfind(' ');
  if (line.empty() || first == std::string_view::npos || first == 0 || last - first < 2 ||
      !all_token(line.substr(0, first))) {
    return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_REQUEST_LINE);
  }
  const std::string_view version = line.substr(last + 1);
  if (version != "HTTP/1.0" && version != "HTTP/1.1") {
    return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_REQUEST_LINE);
  }
  const std::string_view target = line.substr(first + 1, last - first - 1);
  if (target.size() > max_target_length) return refuse(KOLO_HTTP_TARGET_TOO_LONG, KOLO_HTTP_REASON_NONE);
  if (target.front() != '/') return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_REQUEST_LINE);
  for (char ch : target) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x21 || b == '#' || b == 0x7F) return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_REQUEST_LINE);
  }

  // Header lines run up to and including the CR LF that starts the blank line.
  std::optional<uint64_t> content_length;
  std::string_view headers = buffer.substr(line_end + 2, header_end - line_end);
  while (!headers.empty()) {
    const size_t eol = headers.find("\r\n");
    const std::string_view header = headers.substr(0, eol);
    headers.remove_prefix(eol + 2);
    const size_t colon = header.find(':');
    if (colon == std::string_view::npos || colon == 0 || !all_token(header.substr(0, colon))) {
      return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_HEADERS);
    }
    const std::string_view name = header.substr(0, colon);
    const std::string_view value = header.substr(colon + 1);
    for (char ch : value) {
      const auto b = static_cast<uint8_t>(ch);
      if ((b < 0x20 && b != '\t') || b == 0x7F) return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_HEADERS);
    }
    if (name_is(name, "transfer-encoding")) return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_HEADERS);
    if (name_is(name, "content-length")) {
      const auto n = decimal(value);
      if (!n || (content_length && *content_length != *n)) {
        return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_CONTENT_LENGTH);
      }
      content_length = n;
    }
  }

  const uint64_t body = content_length.value_or(0);
  if (body > max_content_length) return refuse(KOLO_HTTP_TOO_LARGE, KOLO_HTTP_REASON_BODY_TOO_LARGE);
  const uint64_t head = header_end + 4;
  if (body > UINT64_MAX - head || head + body > max_request_length) {
    return refuse(KOLO_HTTP_TOO_LARGE, KOLO_HTTP_REASON_REQUEST_TOO_LARGE);
  }
  const uint64_t request_length = head + body;
  if (buffer.size() < request_length) return refuse(KOLO_HTTP_INCOMPLETE, KOLO_HTTP_REASON_NONE);
  if (buffer.size() > request_length) return refuse(KOLO_HTTP_BAD_REQUEST, KOLO_HTTP_REASON_HEADERS);
  return {KOLO_HTTP_COMPLETE, KOLO_HTTP_REASON_NONE, request_length, header_end, first, first + 1, target.size()};
}

}  // namespace kolo::extended

extern "C" NativeStatus kolo_http_admit_request(const uint8_t* buffer, uint64_t buffer_length,
                                                uint64_t max_request_length, uint64_t max_content_length,
                                                uint64_t max_target_length, KoloHttpAdmission* admission) {
  using namespace kolo::native;
  const auto bytes = text_view(buffer, buffer_length);
  if (!bytes || admission == nullptr || !aligned(admission, 8) || wraps(admission, sizeof(*admission))) {
    return invalid_argument(buffer_length);
  }
  if (overlaps(buffer, buffer_length, admission, sizeof(*admission))) return invalid_argument();
  *admission = kolo::extended::admit_request(*bytes, max_request_length, max_content_length, max_target_length);
  return ok();
}
