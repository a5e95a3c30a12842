#include "lyric_parse.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::lyrics::test;

Parsed song(const std::string& text) { return parse(KOLO_LYRICS_ULTRASTAR, text); }

const std::string kLegacy = "#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n#BPM:300\n";
const std::string kV1 = "#VERSION:1.0.0\n" + kLegacy;
const std::string kV2 = "#VERSION:2.0.0\n#TITLE:T\n#ARTIST:A\n#AUDIO:a.mp3\n#BPM:300\n";

TEST(UltraStar, LegacyFile) {
  // BOM, CRLF, padded header, a trailing-space syllable, a freestyle note, lines after E.
  const std::string file =
      "\xEF\xBB\xBF#TITLE:Song\r\n#ARTIST:Someone\r\n# mp3 : sub/song.mp3 \r\n#BPM:300\r\n"
      "#GAP:1000\r\n#COVER:\r\n\r\n: 0 4 60 Hel\r\n  * 4 4 62 lo \r\n- 9\r\nF 10 2 0 ~\r\nE\r\nX junk\r\n";
  const Parsed parsed = song(file);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.profile, "ultrastar-legacy");
  EXPECT_EQ(parsed.audio, "sub/song.mp3");
  EXPECT_EQ(parsed.audio_start, 0);
  EXPECT_EQ(parsed.audio_end, kNone);
  EXPECT_EQ(parsed.metadata, (std::map<std::string, std::string>{{"ARTIST", "Someone"},
                                                                 {"BPM", "300"},
                                                                 {"GAP", "1000"},
                                                                 {"MP3", "sub/song.mp3"},
                                                                 {"TITLE", "Song"}}));
  const std::vector<CueOut> cues = {
      {1000, 1400, "Hello ", {{1000, 1200, "Hel", 60, ':'}, {1200, 1400, "lo ", 62, '*'}}},
      {1500, 1600, "~", {{1500, 1600, "~", KOLO_LYRICS_NO_PITCH, 'F'}}},
  };
  EXPECT_EQ(parsed.cues, cues);
}

TEST(UltraStar, VersionTwoUsesWholeBeatsAndMilliseconds) {
  const Parsed parsed =
      song("#VERSION:2.0.0\n#TITLE:T\n#ARTIST:A\n#AUDIO:a.ogg\n#BPM:300\n#GAP:1000\n"
           "#START:12.5\n#END:90000\n: 0 4 60 Hel\n: 4 4 62 lo\nX 8 1 5 x\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.profile, "ultrastar-v2");
  EXPECT_EQ(parsed.audio_start, 13);
  EXPECT_EQ(parsed.audio_end, 90000);
  const std::vector<CueOut> cues = {{1000,
                                     2800,
                                     "Hellox",
                                     {{1000, 1800, "Hel", 60, ':'},
                                      {1800, 2600, "lo", 62, ':'},
                                      {2600, 2800, "x", KOLO_LYRICS_NO_PITCH, 'X'}}}};
  EXPECT_EQ(parsed.cues, cues);
}

TEST(UltraStar, HeaderNumbersPerDialect) {
  const std::string base = "#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n";
  struct Case {
    std::string header;
    int64_t start, end;  // of the note ': 2 1 0 x'
    int64_t audio_start;
  };
  const Case cases[] = {
      {base + "#BPM:120,5\n", 249, 373, 0},  // beats of 60000 / 482 ms
      {base + "#BPM:300\n#GAP:-500\n", -400, -350, 0},
      {base + "#BPM:300\n#GAP:1,5\n", 102, 152, 0},  // 101.5 and 151.5 round away from zero
      {base + "#BPM:300\n#GAP:-1,5\n", 99, 149, 0},  // 98.5 and 148.5
      {base + "#BPM:300\n#START:12.5\n", 100, 150, 12500},
      {base + "#BPM:300\n#START:.5\n#END:501\n", 100, 150, 500},
      {kV1 + "#START:5.\n", 100, 150, 5000},
      {kV2 + "#GAP:0.4\n", 400, 600, 0},
      {kV2 + "#START:12.5\n", 400, 600, 13},
      {kV2 + "#START:0.5\n", 400, 600, 1},
      {kV2 + "#START:0.49\n", 400, 600, 0},
  };
  for (const auto& c : cases) {
    const Parsed parsed = song(c.header + ": 2 1 0 x\n");
    ASSERT_TRUE(parsed.ok()) << c.header << ": " << parsed.error;
    EXPECT_EQ(parsed.cues[0].start, c.start) << c.header;
    EXPECT_EQ(parsed.cues[0].end, c.end) << c.header;
    EXPECT_EQ(parsed.audio_start, c.audio_start) << c.header;
  }
}

TEST(UltraStar, HeaderRefusals) {
  const std::string notes = ": 0 1 0 x\n";
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"#TITLE\n" + notes, "Invalid UltraStar header"},
      {"# :x\n" + notes, "Empty UltraStar header key"},
      {"#title:a\n#TITLE:b\n" + notes, "Duplicate UltraStar header"},
      {"#VERSION:1.0\n" + notes, "Invalid UltraStar version"},
      {"#VERSION:3.0.0\n" + notes, "Unsupported UltraStar major version"},
      {"#VERSION:1.2.3.4\n" + notes, "Invalid lyric number"},
      {"#VERSION:1.-1.0\n" + notes, "Invalid UltraStar version"},
      {"#VERSION:1.0.x\n" + notes, "Invalid lyric number"},
      {"#TITLE:T\n#MP3:a.mp3\n#BPM:300\n" + notes, "UltraStar requires title/artist"},
      {"#TITLE:T\n#ARTIST:A\n#BPM:300\n" + notes, "UltraStar audio must be relative"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:C:\\song.mp3\n#BPM:300\n" + notes, "UltraStar audio must be relative"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:/song.mp3\n#BPM:300\n" + notes, "UltraStar audio must be relative"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:\\song.mp3\n#BPM:300\n" + notes, "UltraStar audio must be relative"},
      {"#VERSION:2.0.0\n#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n#BPM:300\n" + notes, "UltraStar audio must be relative"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:sub/../song.mp3\n#BPM:300\n" + notes, "UltraStar audio escapes asset root"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:..\n#BPM:300\n" + notes, "UltraStar audio escapes asset root"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\\..\\b\n#BPM:300\n" + notes, "UltraStar audio escapes asset root"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n" + notes, "Invalid UltraStar decimal"},
      {"#VERSION:2.0.0\n#TITLE:T\n#ARTIST:A\n#AUDIO:a\n#BPM:120,5\n" + notes, "Invalid UltraStar decimal"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:1e3\n" + notes, "Invalid UltraStar decimal"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:.\n" + notes, "Invalid UltraStar decimal"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:1.2.3\n" + notes, "Invalid UltraStar decimal"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:-5\n" + notes, "Invalid UltraStar decimal"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:" + std::string(400, '9') + "\n" + notes, "Invalid UltraStar decimal"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:0." + std::string(400, '0') + "1\n" + notes, "Invalid UltraStar decimal"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:0.0\n" + notes, "UltraStar BPM outside limits"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:100000.5\n" + notes, "UltraStar BPM outside limits"},
      {kV1 + "#GAP:-500\n" + notes, "Invalid UltraStar decimal"},
      {kLegacy + "#GAP:5-\n" + notes, "Invalid UltraStar decimal"},
      {kLegacy + "#GAP:-86400001\n" + notes, "UltraStar time outside 24-hour limit"},
      {kLegacy + "#START:86400.001\n" + notes, "UltraStar time outside 24-hour limit"},
      {kV2 + "#END:86400001\n" + notes, "UltraStar time outside 24-hour limit"},
      {kLegacy + "#START:1\n#END:1000\n" + notes, "Invalid UltraStar playback bounds"},
      {kV1 + "#RELATIVE:no\n" + notes, "Relative UltraStar requires legacy profile"},
      {kLegacy + "#RELATIVE:maybe\n" + notes, "Invalid UltraStar relative flag"},
  };
  for (const auto& c : cases) EXPECT_EQ(song(c.text).error, c.message) << c.text;
  // An empty value is not stored, so a later value is no duplicate.
  const Parsed empty_first = song("#TITLE:\n" + kLegacy + notes);
  ASSERT_TRUE(empty_first.ok()) << empty_first.error;
  EXPECT_EQ(empty_first.metadata.at("TITLE"), "T");
  EXPECT_EQ(song("#TITLE:T\n#ARTIST:A\n#MP3:sub/song.mp3\n#BPM:300\n" + notes).audio, "sub/song.mp3");
  EXPECT_EQ(song("#TITLE:T\n#ARTIST:A\n#MP3:m.mp3\n#AUDIO:a.ogg\n#BPM:300\n" + notes).audio, "a.ogg");
}

TEST(UltraStar, BodyRefusals) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {kLegacy + ": 0 4 60", "Missing UltraStar note text"},
      {kLegacy + ": 0 4 60 ", "Empty UltraStar note text"},
      {kLegacy + ": 0 4 60Hel", "Invalid lyric number"},
      {kLegacy + ": 0 4", "Invalid lyric number"},
      {kLegacy + ": 0 0 60 x", "Invalid UltraStar note interval"},
      {kV1 + ": -1 1 60 x", "Invalid UltraStar note interval"},
      {kLegacy + ": 0 10000001 60 x", "UltraStar beat outside limit"},
      {kLegacy + ": 0 1 -10000001 x", "UltraStar beat outside limit"},
      {kLegacy + ": 10000000 1 0 x", "UltraStar time outside 24-hour limit"},
      {"#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:100000\n: 0 1 0 a", "UltraStar note shorter than timing resolution"},
      {kLegacy + "X 0 1 0 x", "Unknown UltraStar note type"},
      {kV1 + "X 0 1 0 x", "Unknown UltraStar note type"},
      {kLegacy + "\xC3\xA4 0 1 0 x", "Invalid lyric number"},
      {kLegacy + "B 0 120", "Variable UltraStar BPM requires separate profile"},
      {kV2 + "B 0 120", "Variable UltraStar BPM requires separate profile"},
      {kLegacy + ": 0 1 0 a\n- 1 2\n", "Unexpected UltraStar phrase fields"},
      {kLegacy + "#RELATIVE:yes\n: 0 1 0 a\n- 1 2 3\n", "Unexpected UltraStar phrase fields"},
      {kLegacy + "- x", "Invalid lyric number"},
      {kLegacy + "P0\n: 0 1 0 a", "Unsupported UltraStar voice"},
      {kLegacy + "Px\n: 0 1 0 a", "Invalid lyric number"},
      {kV1 + "P1\n: 0 1 0 a", "Missing UltraStar voice name"},
      {kLegacy + ": 4 1 0 a\n: 2 1 0 b", "Unordered UltraStar notes"},
      {kLegacy + "E\n: 0 1 0 a", "UltraStar contains no notes"},
      {kLegacy, "UltraStar contains no notes"},
      {kLegacy + "- 5\n", "UltraStar contains no notes"},
  };
  for (const auto& c : cases) EXPECT_EQ(song(c.text).error, c.message) << c.text;
}

TEST(UltraStar, PhrasesAreSortedAcrossBreaks) {
  const Parsed parsed = song(kLegacy + ": 4 1 0 a\n- 5\n: 2 1 0 b\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.cues.size(), 2u);
  EXPECT_EQ(parsed.cues[0].text, "b");
  EXPECT_EQ(parsed.cues[1].text, "a");
}

TEST(UltraStar, RelativeTiming) {
  const Parsed parsed = song(kLegacy + "#RELATIVE:Yes\n: 0 2 0 a\n- 2 10\n: 0 2 0 b\n-\n: 1 1 0 c\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.cues.size(), 3u);
  EXPECT_EQ(parsed.cues[0].start, 0);
  EXPECT_EQ(parsed.cues[1].start, 500);  // base 10 beats of 50 ms
  EXPECT_EQ(parsed.cues[2].start, 550);
}

TEST(UltraStar, DuetVoiceNames) {
  const std::string body = "P1\n: 0 1 0 a\nP2\n: 0 1 0 b\n: 2 1 0 c\nP1\n- 3\n: 4 1 0 d\n";
  struct Case {
    std::string header;
    std::vector<std::string> voices;  // in cue order
  };
  const Case cases[] = {
      {kLegacy + "#P1:Ann\n#P2:Bob\n#DUETSINGERP1:X\n", {"Ann", "Bob", "Ann"}},
      {kLegacy + "#DUETSINGERP1:Cy\n#DUETSINGERP2:Di\n", {"Cy", "Di", "Cy"}},
      {kLegacy, {"P1", "P2", "P1"}},
      {kV1 + "#P1:Ann\n#P2:Bob\n", {"Ann", "Bob", "Ann"}},
  };
  for (const auto& c : cases) {
    const Parsed parsed = song(c.header + body);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::vector<std::string> voices;
    for (const auto& cue : parsed.cues) voices.push_back(cue.voice);
    EXPECT_EQ(voices, c.voices) << c.header;
    EXPECT_EQ(parsed.cues[1].text, "bc");
  }
  EXPECT_EQ(song(kV1 + "#DUETSINGERP1:Cy\n" + body).error, "Missing UltraStar voice name");
  EXPECT_EQ(song(kLegacy + ": 0 1 0 a\n").cues[0].voice, "");
}

TEST(UltraStar, NoteAndPhraseLimits) {
  std::string notes;
  for (int i = 0; i < 16384; ++i) {
    notes += ": " + std::to_string(i) + " 1 0 a\n";
    if (i % 4 == 3) notes += "-\n";
  }
  const Parsed full = song(kLegacy + notes);
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.cues.size(), 4096u);
  EXPECT_EQ(song(kLegacy + notes + ": 16384 1 0 a\n").error, "Too many UltraStar notes");

  std::string phrases;
  for (int i = 0; i < 4097; ++i) phrases += ": " + std::to_string(i) + " 1 0 a\n-\n";
  EXPECT_EQ(song(kLegacy + phrases).error, "Too many UltraStar phrases");
}

}  // namespace
