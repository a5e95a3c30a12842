#include "provider/provider_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kTable = {"SC", "SF", "CB", "DK"};

struct Normalized {
  NativeStatus status;
  std::string code;
};

Normalized normalize(const std::string& text, uint64_t capacity = 3) {
  uint8_t buffer[8] = {};
  uint64_t length = 99;
  const auto status = kolo_provider_code_normalize(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                                   buffer, capacity, &length);
  return {status, status.kind == KOLO_STATUS_OK ? std::string(reinterpret_cast<char*>(buffer), length) : "!"};
}

TEST(ProviderCodeNormalize, Codes) {
  struct Case { std::string text; std::string code; };
  const Case cases[] = {{" sc ", "SC"}, {"ABCD", ""}, {"S-C", ""}, {"", ""}, {"\u00E9", ""}, {"\u3000k9", "K9"}};
  for (const auto& c : cases) EXPECT_EQ(normalize(c.text).code, c.code) << c.text;
}

TEST(ProviderCodeNormalize, Refusals) {
  uint64_t length = 0;
  uint8_t buffer[3];
  EXPECT_EQ(kolo_provider_code_normalize(nullptr, 1, buffer, 3, &length).kind, KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(kolo_provider_code_normalize(nullptr, 1, buffer, 3, &length).actual, 1u);
  const auto big = normalize(std::string(32769, 'a'));
  EXPECT_EQ(big.status.kind, KOLO_STATUS_TOO_LARGE);
  EXPECT_EQ(big.status.expected, 32768u);
  EXPECT_EQ(big.status.actual, 32769u);
  EXPECT_EQ(normalize("\xC3").status.kind, KOLO_STATUS_MALFORMED);
  const auto small = normalize("abc", 2);
  EXPECT_EQ(small.status.kind, KOLO_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(small.status.expected, 3u);
  EXPECT_EQ(small.status.actual, 2u);
  EXPECT_EQ(kolo_provider_code_normalize(reinterpret_cast<const uint8_t*>("sc"), 2, buffer, 3, nullptr).kind,
            KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(kolo_provider_code_normalize(reinterpret_cast<const uint8_t*>("sc"), 2, nullptr, 0, &length).kind,
            KOLO_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(kolo_provider_code_normalize(nullptr, 0, nullptr, 0, &length).kind, KOLO_STATUS_OK);
  EXPECT_EQ(length, 0u);
}

struct Split {
  uint32_t kind;
  uint64_t offset, length;
  std::string code;
};

Split split(const std::string& name, const std::vector<std::string>& table = kTable) {
  std::vector<KoloView> views;
  for (const auto& t : table) views.push_back({t.data(), t.size()});
  uint64_t offset = 99, length = 99, code_length = 99;
  uint8_t code[3] = {};
  const auto status = kolo_provider_from_filename(reinterpret_cast<const uint8_t*>(name.data()), name.size(),
                                                  views.data(), views.size(), &offset, &length, code, 3,
                                                  &code_length);
  return {status.kind, offset, length,
          status.kind == KOLO_STATUS_OK ? std::string(reinterpret_cast<char*>(code), code_length) : "!"};
}

TEST(ProviderFromFilename, NamesAndTable) {
  struct Case { std::string name; uint64_t offset, length; std::string code; };
  const Case cases[] = {
      {"[SC] Artist - Title", 5, 14, "SC"},
      {"Artist - Title [sf]", 0, 14, "SF"},
      {"  [SC] Title  ", 7, 5, "SC"},
      {"Artist [SC] - Title", 0, 19, ""},
      {"[ SC] Title", 0, 11, ""},
      {"[SC]", 0, 4, ""},
      {"[SC][SF] Title", 0, 14, ""},
      {"[XYZ] Title", 0, 11, ""},
  };
  for (const auto& c : cases) {
    const auto r = split(c.name);
    EXPECT_EQ(r.kind, KOLO_STATUS_OK);
    EXPECT_EQ(r.offset, c.offset) << c.name;
    EXPECT_EQ(r.length, c.length) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
  }
  EXPECT_EQ(split("[sc] T", {"sc"}).code, "");  // table entries are compared as given
  EXPECT_EQ(split("[XYZ] T", {"XYZ"}).code, "XYZ");
}

TEST(ProviderFromFilename, Refusals) {
  EXPECT_EQ(split("[SC] T", {"SC", "\xC3"}).kind, KOLO_STATUS_MALFORMED);  // checking goes on after a match
  EXPECT_EQ(split("Plain name", {"\xC3"}).kind, KOLO_STATUS_OK);          // no group: the table is not read
  EXPECT_EQ(split(std::string(32769, 'a')).kind, KOLO_STATUS_TOO_LARGE);
  uint64_t a = 0, b = 0, c = 0;
  uint8_t code[3];
  const KoloView one{"SC", 2};
  EXPECT_EQ(kolo_provider_from_filename(nullptr, 0, &one, 1025, &a, &b, code, 3, &c).kind, KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(kolo_provider_from_filename(nullptr, 0, nullptr, 1, &a, &b, code, 3, &c).kind, KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(kolo_provider_from_filename(nullptr, 0, &one, 1, nullptr, &b, code, 3, &c).kind, KOLO_STATUS_INVALID_ARGUMENT);
  const std::string name = "[SC] T";
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  EXPECT_EQ(kolo_provider_from_filename(bytes, name.size(), &one, 1, &a, &b, code, 1, &c).kind,
            KOLO_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(kolo_provider_from_filename(bytes, name.size(), &one, 1, &a, &b, nullptr, 3, &c).kind,
            KOLO_STATUS_INVALID_ARGUMENT);
}

}  // namespace
