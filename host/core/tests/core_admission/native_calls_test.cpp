#include "admission/signed_update.h"
#include "karaoke_provider/provider_code.h"
#include "native_calls/boundary.h"
#include "native_calls/numeric.h"
#include "rejection/admission.h"
#include "rejection/rejection.h"
#include "rejection/request_admission.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kolo::core {
namespace {

struct Collected : CoreRejectionCollector {
  CoreRejectionScope scope{*this};
};

TEST(ProviderCodes, Normalise) {
  Collected c;
  EXPECT_EQ(karaokeProviderCode(" sc "), "SC");
  EXPECT_EQ(karaokeProviderCode("ABCD"), "");
  EXPECT_EQ(c.rejected, 0u);
  EXPECT_EQ(karaokeProviderCode(std::string(40000, 'a')), "");
  EXPECT_EQ(c.first.target, 40u);
  EXPECT_EQ(c.first.reason, 6u);
}

TEST(ProviderCodes, FileNameTags) {
  const struct {
    std::string name;
    std::string rest;
    std::string code;
  } cases[] = {
      {"[SC] Artist - Title", "Artist - Title", "SC"},
      {"Artist - Title [sf]", "Artist - Title", "SF"},
      {"Artist - Title [SF]", "Artist - Title", "SF"},
      {"Artist [SC] Title", "Artist [SC] Title", ""},
      {"[SC] Artist [SF]", "[SC] Artist [SF]", ""},
      {"  [XX] Song ", "[XX] Song", ""},
  };
  for (const auto& c : cases) {
    const ProviderTag tag = providerTagOfFileName(c.name);
    EXPECT_EQ(tag.name, c.rest) << c.name;
    EXPECT_EQ(tag.code, c.code) << c.name;
  }
  Collected collected;
  const ProviderTag refused = providerTagOfFileName("\xff[SC] x");
  EXPECT_TRUE(refused.name.empty() && refused.code.empty());
  EXPECT_EQ(collected.first.target, 41u);
}

TEST(Parameters, TextsAndNumbers) {
  Collected c;
  EXPECT_TRUE(admitText("", kNameLimit));
  EXPECT_FALSE(admitText(std::string(129, 'a'), kNameLimit));
  EXPECT_EQ(c.first.target, 31u);
  EXPECT_EQ(c.first.expected, 128u);
  EXPECT_EQ(c.first.actual, 129u);
  EXPECT_FALSE(admitText(std::string("a\0b", 3), kValueLimit));
  EXPECT_TRUE(admitNumberText(3, 3, 1.5));
  EXPECT_FALSE(admitNumberText(3, 2, 1.5));
  EXPECT_EQ(c.byTarget[31], 1u);

  EXPECT_EQ(parseUnsignedText("18446744073709551615").value, 18446744073709551615u);
  EXPECT_FALSE(parseUnsignedText("18446744073709551616").ok);
  EXPECT_EQ(c.first.target, 31u);
  EXPECT_EQ(c.byTarget[0], 1u);
  EXPECT_TRUE(parseBooleanText("yes").value);
  EXPECT_FALSE(parseBooleanText("True").ok);
  EXPECT_FALSE(parseBooleanText(" 1").ok);
  EXPECT_EQ(c.byTarget[8], 2u);

  EXPECT_EQ(nearestCount(-3.2), 0u);
  EXPECT_EQ(c.byTarget[26], 0u);
  EXPECT_EQ(nearestCount(1e20), UINT64_MAX);
  EXPECT_EQ(c.byTarget[26], 1u);
  EXPECT_EQ(batchSize(0), 1u);
  EXPECT_EQ(batchSize(1000), 512u);
}

TEST(Boundary, Members) {
  const uint8_t noTag[10] = {'X', 'Y', 'Z', 3, 0, 0, 0, 0, 0, 0};
  const uint8_t emptyTag[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(id3v2TagSize(noTag));
  EXPECT_EQ(id3v2TagSize(emptyTag), 10u);
  EXPECT_EQ(fileNameStart("C:\\m/x\\song.mp3"), 7u);
  EXPECT_EQ(fileNameStart("song.mp3"), 0u);
  EXPECT_TRUE(containsBytes("karaoke night", "night"));
  EXPECT_TRUE(containsBytes("x", ""));
  const std::string_view words[] = {"", "gcf"};
  EXPECT_FALSE(inWordList("x", {}));
  EXPECT_TRUE(inWordList("", words));
  EXPECT_TRUE(inWordList("gcf", words));
  std::string text = "a\tb\x7f  c";
  controlsToSpaces(text);
  EXPECT_EQ(text, "a b   c");
  collapseSpaces(text);
  EXPECT_EQ(text, "a b c");
  Collected c;
  const uint8_t short3[3] = {0xFF, 0xFB, 0x90};
  EXPECT_THROW(isMpegFrameHeader(short3), std::length_error);
  EXPECT_EQ(c.first.target, 15u);
  EXPECT_EQ(c.first.reason, 6u);
}

TEST(Boundary, TextCleanup) {
  std::string broken = "a\xff" "b\xc3";
  cleanUtf8(broken);
  EXPECT_EQ(broken, "a b ");
  std::string separated = "a\xe2\x80\xa8" "b";
  separatorsToSpace(separated);
  EXPECT_EQ(separated, "a b");
  std::string accented = "\xc3\xa9\xc3\xa9";
  truncateUtf8(accented, 3);
  EXPECT_EQ(accented, "\xc3\xa9");
  std::string chars = "a\xc3\xa9z";
  keepUtf8Characters(chars, 2);
  EXPECT_EQ(chars, "a\xc3\xa9");
  EXPECT_EQ(normalizeAscii("AbC\xc3\x89"), "abc\xc3\x89");
}

TEST(HttpAdmission, Outcomes) {
  const std::string head = "GET / HTTP/1.1\r\nContent-Length: 10\r\n\r\n";
  const struct {
    std::string body;
    uint32_t outcome;
    uint32_t detail;
  } cases[] = {
      {std::string(4, 'x'), kHttpIncomplete, 0},
      {std::string(10, 'x'), kHttpComplete, 0},
      {std::string(11, 'x'), kHttpBadRequest, 5},
  };
  for (const auto& c : cases) {
    Collected collected;
    const HttpAdmission a = admitHttpRequest(head + c.body, 65536, 4096, 1024);
    EXPECT_EQ(a.outcome, c.outcome) << c.body.size();
    EXPECT_EQ(a.detail, c.detail) << c.body.size();
    EXPECT_EQ(collected.rejected, c.outcome == kHttpBadRequest ? 1u : 0u);
  }
  const HttpAdmission ok = admitHttpRequest(head + std::string(10, 'x'), 65536, 4096, 1024);
  EXPECT_EQ(ok.targetOffset, 4u);
  EXPECT_EQ(ok.targetLength, 1u);
}

TEST(Pcm, GeometryAndFrames) {
  Collected c;
  PcmGeometry g{48000, 2, 2, 100, 400};
  EXPECT_TRUE(admitPcmGeometry(g));
  g.blockBytes = 399;
  EXPECT_FALSE(admitPcmGeometry(g));
  EXPECT_EQ(c.first.target, 46u);
  EXPECT_EQ(c.first.reason, 5u);
  EXPECT_EQ(sizePcmFrames(48000, 10, 1, 1000), 480u);
  EXPECT_EQ(sizePcmFrames(48000, 10, 1, 100), 100u);  // clamped by the native side
  EXPECT_FALSE(sizePcmFrames(48000, -1, 1, 100));
  EXPECT_EQ(c.byTarget[46], 1u);
  EXPECT_FALSE(sizePcmFrames(48000, 10, 100, 1));
  EXPECT_EQ(c.byTarget[46], 2u);
}

TEST(SignedUpdate, EnvelopeShapes) {
  const std::string key(43, 'A');        // 32 bytes
  const std::string signature(86, 'A');  // 64 bytes
  EXPECT_EQ(parseSignedUpdate(2, "ed25519", key, signature, "e30").status, 0u);
  const SignedUpdate parsed = parseSignedUpdate(2, "ed25519", key, signature, "e30");
  EXPECT_EQ(std::string(parsed.payload.begin(), parsed.payload.end()), "{}");
  EXPECT_EQ(parsed.publicKey.size(), 32u);
  EXPECT_NE(parseSignedUpdate(2, "rsa", key, signature, "e30").status, 0u);
  EXPECT_NE(parseSignedUpdate(2, "ed25519", std::string(42, 'A'), signature, "e30").status, 0u);
  EXPECT_NE(parseSignedUpdate(1, "ed25519", key, signature, "e30").status, 0u);
}

}  // namespace
}  // namespace kolo::core
