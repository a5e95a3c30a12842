#include "media_operations/local_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

kolo_local_frame_result frame(std::string_view bytes, uint64_t limit = 65536) {
  kolo_local_frame_result r{99, 99, 99, 99};
  EXPECT_EQ(kolo_local_frame_parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   limit, &r),
            1);
  return r;
}

TEST(LocalFrame, HeadersLinesAndLimits) {
  struct Case {
    const char* name;
    std::string bytes;
    uint64_t limit;
    kolo_local_frame_result want;
  };
  const Case cases[] = {
      {"framed body complete", "KOLO-DATA 5\nhello", 65536, {1, 1, 12, 5}},
      {"framed body partial", "KOLO-DATA 5\nhel", 65536, {0, 1, 0, 0}},
      {"framed body surplus", "KOLO-DATA 5\nhello!", 65536, {4, 1, 0, 0}},
      {"zero length", "KOLO-DATA 0\n", 65536, {3, 1, 0, 0}},
      {"eleven digits", "KOLO-DATA 00000000005\nhello", 65536, {3, 1, 0, 0}},
      {"ten digits", "KOLO-DATA 0000000005\nhello", 65536, {1, 1, 21, 5}},
      {"letter in count", "KOLO-DATA 5a\nhello", 65536, {3, 1, 0, 0}},
      {"no digits", "KOLO-DATA \n", 65536, {3, 1, 0, 0}},
      {"carriage return in header", "KOLO-DATA 5\r\nhello", 65536, {3, 1, 0, 0}},
      {"count at the limit", "KOLO-DATA 8\n12345678", 20, {1, 1, 12, 8}},
      {"count past the limit", "KOLO-DATA 9\n", 20, {3, 1, 0, 0}},
      {"no line feed yet", "{\"command\":", 65536, {0, 0, 0, 0}},
      {"header without its line feed", "KOLO-DATA 5", 65536, {0, 0, 0, 0}},
      {"trimmed json line", "  {\"a\":1}  \n", 65536, {1, 0, 2, 7}},
      {"crlf line", "{}\r\n", 65536, {1, 0, 0, 2}},
      {"empty line", "\n", 65536, {1, 0, 0, 0}},
      {"blank line", " \t\x0B\x0C\r\n", 65536, {1, 0, 0, 0}},
      {"header word without a space", "KOLO-DATA\n", 65536, {1, 0, 0, 9}},
      {"header word in lower case", "kolo-data 5\nhello", 65536, {1, 0, 0, 11}},
      {"over the limit", std::string(70000, 'x') + "\n", 65536, {2, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto r = frame(c.bytes, c.limit);
    EXPECT_EQ(r.status, c.want.status) << c.name;
    EXPECT_EQ(r.framed, c.want.framed) << c.name;
    EXPECT_EQ(r.offset, c.want.offset) << c.name;
    EXPECT_EQ(r.length, c.want.length) << c.name;
  }
}

TEST(LocalFrame, RefusedArguments) {
  alignas(8) uint8_t area[48] = {};
  kolo_local_frame_result r{};
  EXPECT_EQ(kolo_local_frame_parse(nullptr, 3, 100, &r), 0);
  EXPECT_EQ(kolo_local_frame_parse(area, 3, 100, nullptr), 0);
  EXPECT_EQ(kolo_local_frame_parse(area, 3, 100, reinterpret_cast<kolo_local_frame_result*>(area + 4)), 0);
  EXPECT_EQ(kolo_local_frame_parse(area, 40, 100, reinterpret_cast<kolo_local_frame_result*>(area + 8)), 0);
  EXPECT_EQ(kolo_local_frame_parse(nullptr, 0, 100, &r), 1);
  EXPECT_EQ(r.status, KOLO_FRAME_WAIT);
}

TEST(ResponseFormat, ExactWords) {
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"json", 0}, {u"gcf", 1}, {u"auto", 2}, {u"JSON", -1}, {u" gcf", -1}, {u"", -1}, {u"jsonx", -1},
  };
  for (const auto& [word, code] : cases) {
    EXPECT_EQ(kolo_response_format_parse(word.data(), word.size()), code);
  }
  EXPECT_EQ(kolo_response_format_parse(nullptr, 4), -1);
}

struct Command {
  NativeStatus status;
  std::u16string text;
};

Command command(std::u16string_view token, std::u16string_view host, std::u16string_view cmd,
                uint64_t limit = 64, uint64_t capacity = 64) {
  std::u16string out(capacity, u'#');
  uint64_t length = 999;
  Command c;
  c.status = kolo_local_command_parse(token.data(), token.size(), host.data(), host.size(),
                                      cmd.data(), cmd.size(), limit,
                                      capacity ? out.data() : nullptr, capacity, &length);
  if (c.status.kind == KOLO_STATUS_OK) c.text = out.substr(0, length);
  else EXPECT_EQ(length, 999u);
  return c;
}

TEST(LocalCommand, TokenAndCleanCommand) {
  auto c = command(u"t0k", u"t0k", u"  play\u0007 ");
  ASSERT_EQ(c.status.kind, KOLO_STATUS_OK);
  EXPECT_EQ(c.text, u"play");
  EXPECT_EQ(command(u"", u"", u"play").status.kind, KOLO_STATUS_TOKEN_REFUSED);
  EXPECT_EQ(command(u"t0k", u"t0K", u"play").status.kind, KOLO_STATUS_TOKEN_REFUSED);
  EXPECT_EQ(command(u"t0", u"t0k", u"play").status.kind, KOLO_STATUS_TOKEN_REFUSED);
  EXPECT_EQ(command(u"t", u"t", u"abcdef", 3).text, u"abc");
  EXPECT_EQ(command(u"t", u"t", u"", 3, 0).status.kind, KOLO_STATUS_OK);
}

TEST(LocalCommand, ControlsAreRemovedEvenAroundBrokenSurrogates) {
  // A lone low surrogate, and a cut through a pair, used to switch the filter off.
  const std::u16string lone_low(1, char16_t{0xDC00});
  EXPECT_EQ(command(u"t", u"t", lone_low + u"pl\u0001ay").text, lone_low + u"play");
  const std::u16string pair_at_cut = u"ab\u0002c\U0001F600";
  EXPECT_EQ(command(u"t", u"t", pair_at_cut, 5).text, u"abc");
  EXPECT_EQ(command(u"t", u"t", pair_at_cut, 6).text, u"abc\U0001F600");
  EXPECT_EQ(command(u"t", u"t", u"a\tb\nc\rd\u007f").text, u"a\tb\nc\rd");
}

TEST(LocalCommand, CallerBufferRules) {
  auto small = command(u"t", u"t", u"play", 64, 3);
  EXPECT_EQ(small.status.kind, KOLO_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(small.status.expected, 4u);
  EXPECT_EQ(small.status.actual, 3u);
  EXPECT_EQ(command(u"t", u"t", u"play", 64, 0).status.kind, KOLO_STATUS_BUFFER_TOO_SMALL);

  alignas(8) char16_t area[32] = {u't', u't'};
  uint64_t length = 0;
  const std::u16string cmd = u"play";
  auto kind = [&](const char16_t* token, uint64_t token_count, char16_t* out, uint64_t capacity,
                  uint64_t* len) {
    return kolo_local_command_parse(token, token_count, u"t", 1, cmd.data(), cmd.size(), 64, out,
                                    capacity, len)
        .kind;
  };
  EXPECT_EQ(kind(nullptr, 1, area + 8, 8, &length), KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(kind(area, 1, area + 8, 8, nullptr), KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(kind(area, 1, nullptr, 8, &length), KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(kind(area, 1, area, 8, &length), KOLO_STATUS_INVALID_ARGUMENT) << "out overlaps the token";
  EXPECT_EQ(kind(area, 1, area + 8, 8, reinterpret_cast<uint64_t*>(area + 12)),
            KOLO_STATUS_INVALID_ARGUMENT)
      << "out overlaps the length";
  EXPECT_EQ(kind(area, 1, area + 8, 8, &length), KOLO_STATUS_OK);
  EXPECT_EQ(std::u16string(area + 8, length), u"play");
}

TEST(F64ToU64, TruncatesOrGivesZero) {
  const std::pair<double, uint64_t> cases[] = {
      {3.9, 3}, {-0.5, 0}, {-0.0, 0}, {1e20, 0}, {NAN, 0}, {INFINITY, 0}, {-INFINITY, 0},
      {18446744073709549568.0, 18446744073709549568u}, {18446744073709551616.0, 0}, {42, 42},
  };
  for (auto [value, result] : cases) EXPECT_EQ(kolo_f64_to_u64(value), result) << value;
}

}  // namespace
