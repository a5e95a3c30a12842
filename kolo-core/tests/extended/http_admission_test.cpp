#include "extended/http_admission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint64_t kNoLimit = UINT64_MAX;

struct Case {
  const char* name;
  std::string request;
  uint32_t outcome;
  uint32_t reason;
  uint64_t max_request = 131072;
  uint64_t max_body = 131072;
  uint64_t max_target = 2048;
};

KoloHttpAdmission admit(const std::string& r, uint64_t max_request, uint64_t max_body, uint64_t max_target) {
  KoloHttpAdmission a{};
  const auto status = kolo_http_admit_request(reinterpret_cast<const uint8_t*>(r.data()), r.size(), max_request,
                                              max_body, max_target, &a);
  EXPECT_EQ(status.kind, 0u);
  return a;
}

TEST(HttpAdmission, Outcomes) {
  const std::string get = "GET / HTTP/1.1\r\n\r\n";
  const std::string post = "POST /requests HTTP/1.1\r\nHost: x\r\n";
  const std::vector<Case> cases = {
      {"minimal", get, 1, 0},
      {"HTTP/1.0 with headers", "GET /a?b=c%20d HTTP/1.0\r\nHost: kolo\r\nX-Thing:\t v\xC3\xA9\r\n\r\n", 1, 0},
      {"lower-case method", "get / HTTP/1.1\r\n\r\n", 1, 0},
      {"token method", "M-1!~ / HTTP/1.1\r\n\r\n", 1, 0},
      {"non-ASCII target", "GET /caf\xC3\xA9 HTTP/1.1\r\n\r\n", 1, 0},
      {"no blank line yet", "GET / HTTP/1.1\r\n\r", 0, 0},
      {"short", "GE", 0, 0},
      {"empty", "", 0, 0},
      {"pipelined", get + "G", 400, 5},
      {"version 1.2", "GET / HTTP/1.2\r\n\r\n", 400, 4},
      {"lower-case version", "GET / http/1.1\r\n\r\n", 400, 4},
      {"empty target", "GET  HTTP/1.1\r\n\r\n", 400, 4},
      {"one space", "GET HTTP/1.1\r\n\r\n", 400, 4},
      {"no space", "GET\r\n\r\n", 400, 4},
      {"empty line", "\r\n\r\n", 400, 4},
      {"leading space", " GET / HTTP/1.1\r\n\r\n", 400, 4},
      {"bad method byte", "G(T / HTTP/1.1\r\n\r\n", 400, 4},
      {"absolute target", "GET http://x/ HTTP/1.1\r\n\r\n", 400, 4},
      {"asterisk", "OPTIONS * HTTP/1.1\r\n\r\n", 400, 4},
      {"fragment", "GET /a#b HTTP/1.1\r\n\r\n", 400, 4},
      {"space inside target", "GET /a b HTTP/1.1\r\n\r\n", 400, 4},
      {"control in target", "GET /a\x7F HTTP/1.1\r\n\r\n", 400, 4},
      {"target one over limit", "GET /abcd HTTP/1.1\r\n\r\n", 414, 0, 131072, 131072, 4},
      {"target at limit", "GET /abc HTTP/1.1\r\n\r\n", 1, 0, 131072, 131072, 4},
      {"long target checked before its bytes", "GET x#\x01 HTTP/1.1\r\n\r\n", 414, 0, 131072, 131072, 2},
      {"no colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", 400, 5},
      {"empty name", "GET / HTTP/1.1\r\n: x\r\n\r\n", 400, 5},
      {"space before colon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", 400, 5},
      {"folded line", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", 400, 5},
      {"control in value", "GET / HTTP/1.1\r\nA: b\x01\r\n\r\n", 400, 5},
      {"bare LF in value", "GET / HTTP/1.1\r\nA: b\nc\r\n\r\n", 400, 5},
      {"DEL in value", "GET / HTTP/1.1\r\nA: \x7F\r\n\r\n", 400, 5},
      {"transfer-encoding", "POST / HTTP/1.1\r\nTransfer-Encoding: identity\r\n\r\n", 400, 5},
      {"transfer-encoding upper", "POST / HTTP/1.1\r\nTRANSFER-ENCODING: chunked\r\n\r\n", 400, 5},
      {"body complete", post + "Content-Length: 5\r\n\r\nhello", 1, 0},
      {"body spaces", post + "content-length:  5\t\r\n\r\nhello", 1, 0},
      {"leading zeros", post + "Content-Length: 005\r\n\r\nhello", 1, 0},
      {"body missing a byte", post + "Content-Length: 5\r\n\r\nhell", 0, 0},
      {"body plus surplus", post + "Content-Length: 5\r\n\r\nhello!", 400, 5},
      {"signed length", post + "Content-Length: +5\r\n\r\nhello", 400, 3},
      {"split digits", post + "Content-Length: 5 5\r\n\r\nhello", 400, 3},
      {"empty length", post + "Content-Length:\r\n\r\n", 400, 3},
      {"length past 64 bits", post + "Content-Length: 18446744073709551616\r\n\r\n", 400, 3},
      {"same length twice", post + "Content-Length: 5\r\nContent-Length: 05\r\n\r\nhello", 1, 0},
      {"different lengths", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello", 400, 3},
      {"body over its limit", post + "Content-Length: 6\r\n\r\nhello!", 413, 2, 131072, 5},
      {"largest length overflows", post + "Content-Length: 18446744073709551615\r\n\r\n", 413, 1, kNoLimit,
       kNoLimit},
      {"request over limit", get, 413, 1, 17},
      {"request at limit", get, 1, 0, 18},
      {"limit decided before anything", "\x01\x02\x03", 413, 1, 2},
  };
  for (const auto& c : cases) {
    const auto a = admit(c.request, c.max_request, c.max_body, c.max_target);
    EXPECT_EQ(a.outcome, c.outcome) << c.name;
    EXPECT_EQ(a.reason, c.reason) << c.name;
    if (a.outcome != 1) {
      EXPECT_EQ(a.request_length + a.header_end + a.method_length + a.target_offset + a.target_length, 0u) << c.name;
    }
  }
}

TEST(HttpAdmission, Positions) {
  const auto a = admit("GET / HTTP/1.1\r\n\r\n", 131072, 131072, 2048);
  EXPECT_EQ(a.outcome, 1u);
  EXPECT_EQ(a.request_length, 18u);
  EXPECT_EQ(a.header_end, 14u);
  EXPECT_EQ(a.method_length, 3u);
  EXPECT_EQ(a.target_offset, 4u);
  EXPECT_EQ(a.target_length, 1u);

  const std::string post = "POST /requests/new HTTP/1.1\r\nContent-Length: 2\r\n\r\nok";
  const auto b = admit(post, post.size(), post.size(), 2048);
  EXPECT_EQ(b.outcome, 1u);
  EXPECT_EQ(b.request_length, post.size());
  EXPECT_EQ(post.substr(b.header_end + 4), "ok");
  EXPECT_EQ(post.substr(b.target_offset, b.target_length), "/requests/new");
  // As the server passes limits: its own length; a missing body byte is too large.
  const std::string cut = post.substr(0, post.size() - 1);
  EXPECT_EQ(admit(cut, cut.size(), cut.size(), 2048).outcome, 413u);
}

TEST(HttpAdmission, Arguments) {
  const std::string r = "GET / HTTP/1.1\r\n\r\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(r.data());
  KoloHttpAdmission sentinel{9, 9, 9, 9, 9, 9, 9};
  KoloHttpAdmission a = sentinel;
  auto untouched = [&] { return a.outcome == 9 && a.target_length == 9; };

  auto s = kolo_http_admit_request(nullptr, 3, 100, 100, 100, &a);
  EXPECT_EQ(s.kind, 1u);
  EXPECT_EQ(s.actual, 3u);
  s = kolo_http_admit_request(bytes, r.size(), 100, 100, 100, nullptr);
  EXPECT_EQ(s.kind, 1u);
  EXPECT_EQ(s.actual, r.size());
  s = kolo_http_admit_request(bytes, uint64_t{1} << 63, 100, 100, 100, &a);
  EXPECT_EQ(s.kind, 1u);
  alignas(8) uint8_t raw[64] = {};
  s = kolo_http_admit_request(bytes, r.size(), 100, 100, 100, reinterpret_cast<KoloHttpAdmission*>(raw + 4));
  EXPECT_EQ(s.kind, 1u);
  s = kolo_http_admit_request(reinterpret_cast<const uint8_t*>(&a), 8, 100, 100, 100, &a);
  EXPECT_EQ(s.kind, 1u);
  EXPECT_EQ(s.actual, 0u);
  EXPECT_TRUE(untouched());

  s = kolo_http_admit_request(nullptr, 0, 100, 100, 100, &a);
  EXPECT_EQ(s.kind, 0u);
  EXPECT_EQ(a.outcome, 0u);
}

}  // namespace
