#include "filename/filename.h"

#include <gtest/gtest.h>

namespace kolo::filename {
namespace {

// The file name, or the refusal message prefixed with "!".
std::string run(const Value& request) {
  try {
    return apply_request(request)["filename"].get<std::string>();
  } catch (const Refusal& r) {
    return std::string("!") + r.what();
  }
}

Value request(std::string tmpl, Value fields, std::optional<std::string> extension = std::nullopt) {
  Value r{{"template", std::move(tmpl)}, {"fields", std::move(fields)}};
  if (extension) r["extension"] = *extension;
  return r;
}

TEST(FilenameTemplate, Names) {
  const Value song{{"artist", "AC/DC"}, {"title", "Back in Black"}, {"track", " 3/12 "}};
  struct Case { Value request; std::string expected; };
  const Case cases[] = {
      {request("%a - %t", song, "FLAC"), "AC_DC - Back in Black.flac"},
      {request("%n. %t", Value{{"track", " 3/12 "}, {"title", "Song"}}), "3. Song.mp3"},
      {request("%t.MP3", Value{{"title", "Title"}}, "mp3"), "Title.mp3"},
      {request("%artist - %t", song), "AC_DCrtist - Back in Black.mp3"},
      {request("%artist%%title%", song), "AC_DCBack in Black.mp3"},
      {request("%a%t", song), "AC_DCBack in Black.mp3"},
      {request("%a%%t", song), "AC_DC%t.mp3"},
      {request("%t 100%%", song), "Back in Black 100%.mp3"},
      {request("[%a] %t", song), "[AC_DC] Back in Black.mp3"},
      {request("%t", Value{{"title", "con"}}), "_con.mp3"},
      {request("%t", Value{{"title", "con.live"}}), "_con.live.mp3"},
      {request("%t", Value{{"title", "COM10"}}), "COM10.mp3"},
      {request("%p - %t", Value{{"karaokeProvider", " sc "}, {"title", "x"}}), "SC - x.mp3"},
      {request("%t", Value{{"title", "a\tb:c"}}, "Opus"), "a_b_c.opus"},
      {request("%t ..", Value{{"title", "x"}}), "x.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.request), c.expected) << c.request.dump();
}

TEST(FilenameTemplate, Refusals) {
  const Value song{{"artist", "A"}, {"title", "T"}};
  struct Case { Value request; std::string message; };
  const Case cases[] = {
      {Value{{"fields", song}}, "Provide a filename format"},
      {request("", song), "Filename formats must contain 1\u2013512 UTF-8 bytes and no control characters"},
      {request("%a\t%t", song), "Filename formats must contain 1\u2013512 UTF-8 bytes and no control characters"},
      {request(std::string(513, 'a'), song), "Filename formats must contain 1\u2013512 UTF-8 bytes and no control characters"},
      {request("%t", song, ".mp3"), "Unsupported audio extension"},
      {request("%t", song, ""), "Unsupported audio extension"},
      {Value{{"template", "%t"}}, "Provide metadata fields"},
      {request("%t $if(x)", song), "Winamp functions are not supported. Brackets are literal characters, not optional groups"},
      {request("%Title%", song), "Unknown filename placeholder: %Title%"},
      {request("%A", song), "Unknown filename placeholder: %A"},
      {request("%t 100%", song), "Use %% for a literal percent sign"},
      {request("%p", Value{{"karaokeProvider", "abcd"}}), "Karaoke provider must be 1\u20133 ASCII letters or digits"},
      {request("%a - %t", Value{{"artist", " "}, {"title", 5}}), "Fill these fields before saving: artist, title"},
      {request("song", song), "Include at least one field, such as %a or %t"},
      {request("%t", Value{{"title", "..."}}), "The format produces an empty filename"},
      {request("%t", Value{{"title", std::string("a\0b", 3)}}), "Metadata value exceeds filename input bounds"},
      {request("%t%t", Value{{"title", std::string(3000, 'x')}}), "Generated filename is too long. Choose shorter fields or a shorter format"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.request), "!" + c.message) << c.request.dump();
}

TEST(FilenameTemplate, NameLengthLimit) {
  EXPECT_EQ(run(request("%t", Value{{"title", std::string(236, 'x')}})).size(), 240u);
  EXPECT_EQ(run(request("%t", Value{{"title", std::string(237, 'x')}})),
            "!Generated filename exceeds 240 UTF-8 bytes. Choose shorter fields or a shorter format");
}

TEST(ProviderCode, Normalising) {
  EXPECT_EQ(parse_provider_code(" sc1\u3000"), "SC1");
  EXPECT_EQ(parse_provider_code(""), std::nullopt);
  EXPECT_EQ(parse_provider_code("ab-"), std::nullopt);
  EXPECT_EQ(parse_provider_code("\xC3\xA9"), std::nullopt);
}

}  // namespace
}  // namespace kolo::filename
