#include "id3v1/id3v1_review.h"

#include <algorithm>
#include <string>

namespace kolo::id3v1 {

const std::array<std::string_view, 192> kGenreNames = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop",
    "Jazz", "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap",
    "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska", "Death Metal", "Pranks",
    "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz & Funk", "Fusion", "Trance",
    "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise",
    "Alternative Rock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock",
    "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle",
    "Native US", "Cabaret", "New Wave", "Psychedelic", "Rave", "Show Tunes", "Trailer", "Lo-Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock \u2019n\u2019 Roll", "Hard Rock",
    "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebop", "Latin", "Revival",
    "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock",
    "Slow Rock",
    "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
    "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle",
    "Duet", "Punk Rock", "Drum Solo", "A Cappella", "Euro-House", "Dance Hall", "Goa Music", "Drum & Bass",
    "Club-House", "Hardcore Techno", "Terror", "Indie", "BritPop", "Negerpunk", "Polsk Punk", "Beat",
    "Christian Gangsta Rap", "Heavy Metal", "Black Metal", "Crossover", "Contemporary Christian", "Christian Rock",
    "Merengue", "Salsa",
    "Thrash Metal", "Anime", "Jpop", "Synthpop", "Abstract", "Art Rock", "Baroque", "Bhangra",
    "Big Beat", "Breakbeat", "Chillout", "Downtempo", "Dub", "EBM", "Eclectic", "Electro",
    "Electroclash", "Emo", "Experimental", "Garage", "Global", "IDM", "Illbient", "Industro-Goth",
    "Jam Band", "Krautrock", "Leftfield", "Lounge", "Math Rock", "New Romantic", "Nu-Breakz", "Post-Punk",
    "Post-Rock", "Psytrance", "Shoegaze", "Space Rock", "Trop Rock", "World Music", "Neoclassical", "Audiobook",
    "Audio Theatre", "Neue Deutsche Welle", "Podcast", "Indie-Rock", "G-Funk", "Dubstep", "Garage Rock",
    "Psybient",
};

namespace {

struct TextField {
  std::string_view name;
  size_t offset;
  size_t width;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_digit); }

// Latin-1 text without its trailing spaces; the bytes hold no zero byte.
std::string latin1_text(Bytes bytes) {
  std::string out = *lib::decode_id3_text(bytes, 0);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

json::Value absent_report() {
  json::Value report = json::Value::object();
  report["ok"] = true;
  report["present"] = false;
  report["bytes"] = 0;
  report["fields"] = json::Value::object();
  report["warnings"] = json::Value::array();
  return report;
}

// Reads one text field; bytes after its first zero byte count as padding.
std::string read_field(Bytes trailer, const TextField& field, json::Value& warnings) {
  const Bytes span = trailer.subspan(field.offset, field.width);
  const auto zero = std::find(span.begin(), span.end(), uint8_t{0});
  const Bytes text = span.first(static_cast<size_t>(zero - span.begin()));
  const std::string name(field.name);
  if (std::any_of(zero, span.end(), [](uint8_t b) { return b != 0x00 && b != 0x20; })) {
    warnings.push_back(name + ": bytes after NUL are retained only by Preserve");
  }
  if (std::any_of(text.begin(), text.end(), [](uint8_t b) { return b >= 0x80 && b <= 0x9F; })) {
    warnings.push_back(name + ": control-range bytes may use a legacy code page; decoded as Latin-1");
  }
  return latin1_text(text);
}

}  // namespace

Result<json::Value> review(Bytes trailer) {
  if (trailer.size() > kTrailerSize) return lib::fail("ID3v1 tail must be at most 128 bytes");
  if (trailer.size() != kTrailerSize || trailer[0] != 'T' || trailer[1] != 'A' || trailer[2] != 'G') {
    return absent_report();
  }
  const bool v11 = trailer[125] == 0 && trailer[126] != 0;
  const TextField text_fields[] = {{"title", 3, 30},
                                   {"artist", 33, 30},
                                   {"album", 63, 30},
                                   {"year", 93, 4},
                                   {"comment", 97, v11 ? size_t{28} : size_t{30}}};
  json::Value warnings = json::Value::array();
  json::Value fields = json::Value::object();
  for (const auto& field : text_fields) fields[std::string(field.name)] = read_field(trailer, field, warnings);
  const std::string year = fields["year"].get<std::string>();
  if (!year.empty() && !(year.size() == 4 && all_digits(year))) {
    warnings.push_back("year: nonstandard year retained only by Preserve");
  }
  fields["track"] = v11 ? std::to_string(trailer[126]) : std::string();
  const uint8_t genre = trailer[127];
  if (genre >= kGenreNames.size() && genre != kNoGenre) {
    warnings.push_back("genre: unknown code " + std::to_string(genre) + "; retained only by Preserve");
  }
  fields["genre"] = genre < kGenreNames.size() ? std::string(kGenreNames[genre]) : std::string();

  json::Value report = json::Value::object();
  report["ok"] = true;
  report["present"] = true;
  report["version"] = v11 ? "1.1" : "1.0";
  report["encoding"] = "Latin-1";
  report["bytes"] = kTrailerSize;
  report["genreCode"] = genre;
  report["fields"] = std::move(fields);
  report["warnings"] = std::move(warnings);
  return report;
}

namespace {

// One or two digits, or a value up to 191; a leading "+" is allowed.
std::optional<uint8_t> genre_number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (!all_digits(text)) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 255) return std::nullopt;
  }
  if (text.size() <= 2) return static_cast<uint8_t>(value);
  if (value < kGenreNames.size()) return static_cast<uint8_t>(value);
  return std::nullopt;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace

std::optional<uint8_t> genre_code(std::string_view text) {
  if (text.empty()) return kNoGenre;
  std::string_view number = text;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') number = text.substr(1, text.size() - 2);
  if (auto code = genre_number(number)) return code;
  for (size_t code = 0; code < kGenreNames.size(); ++code) {
    if (same_ignoring_ascii_case(text, kGenreNames[code])) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

}  // namespace kolo::id3v1
