#include "media_handles/kolo_media_handles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TimelineFree {
  void operator()(kolo_lyric_timeline* t) const { kolo_lyric_timeline_free(t); }
};
using Timeline = std::unique_ptr<kolo_lyric_timeline, TimelineFree>;

Timeline parse(int profile, std::string_view text) {
  return Timeline(kolo_lyric_timeline_parse(profile, text.data(), text.size()));
}

TEST(LyricTimeline, InputRefusalsStillReturnAHandle) {
  const std::string lrc = "[00:01.00]Hello\n";
  struct Case {
    int profile;
    std::string text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {7, lrc, "Unsupported lyric profile"},
      {0, lrc, "Unsupported lyric profile"},
      {1, std::string("[00:01.00]a\0b", 13), "Lyrics require decoded UTF-8 without NUL"},
      {1, "\xff\xfe", "Lyrics require decoded UTF-8 without NUL"},
      {1, std::string(262145, 'a'), "Invalid lyric input buffer/size"},
      {1, "", "Invalid lyric input buffer/size"},
  };
  for (const auto& c : cases) {
    const auto t = parse(c.profile, c.text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(kolo_lyric_timeline_ok(t.get()), 0);
    EXPECT_STREQ(kolo_lyric_timeline_error(t.get()), c.error) << c.profile;
    EXPECT_EQ(kolo_lyric_timeline_cue_count(t.get()), 0u);
  }
  const Timeline null(kolo_lyric_timeline_parse(1, nullptr, 4));
  EXPECT_STREQ(kolo_lyric_timeline_error(null.get()), "Invalid lyric input buffer/size");
  // The largest accepted size reaches the parser.
  const auto big = parse(6, std::string(262144, 'a'));
  EXPECT_STRNE(kolo_lyric_timeline_error(big.get()), "Invalid lyric input buffer/size");
}

TEST(LyricTimeline, LrcLinesReadAsCues) {
  const auto t = parse(1, "[00:01.50]Hello there\n[00:03.00]Again\n");
  ASSERT_EQ(kolo_lyric_timeline_ok(t.get()), 1);
  EXPECT_STREQ(kolo_lyric_timeline_profile(t.get()), "lrc-line");
  ASSERT_EQ(kolo_lyric_timeline_cue_count(t.get()), 2u);
  kolo_lyric_cue_view cue{};
  ASSERT_EQ(kolo_lyric_timeline_cue(t.get(), 0, &cue), 1);
  EXPECT_EQ(cue.start_ms, 1500);
  EXPECT_STREQ(cue.text, "Hello there");
  EXPECT_STREQ(cue.voice, "");
  EXPECT_EQ(kolo_lyric_timeline_cue(t.get(), 2, &cue), 0);
  EXPECT_EQ(kolo_lyric_timeline_cue(t.get(), 0, nullptr), 0);
  int64_t end = 77;
  EXPECT_EQ(kolo_lyric_timeline_audio_end_ms(t.get(), &end), 0);
  EXPECT_EQ(end, 77);
  EXPECT_EQ(kolo_lyric_timeline_audio_start_ms(t.get()), 0);
}

TEST(LyricTimeline, UltraStarWordsAndAudioWindow) {
  const auto t = parse(5, "#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n#BPM:300\n#GAP:1000\n#START:2.5\n#END:9000\n"
                          ": 0 4 5 Hel\n: 4 4 7 lo\n- 10\n* 12 2 3 you\nE\n");
  ASSERT_EQ(kolo_lyric_timeline_ok(t.get()), 1) << kolo_lyric_timeline_error(t.get());
  EXPECT_EQ(kolo_lyric_timeline_audio_start_ms(t.get()), 2500);
  int64_t end = 0;
  EXPECT_EQ(kolo_lyric_timeline_audio_end_ms(t.get(), &end), 1);
  EXPECT_EQ(end, 9000);
  kolo_lyric_cue_view cue{};
  ASSERT_EQ(kolo_lyric_timeline_cue(t.get(), 0, &cue), 1);
  ASSERT_GE(cue.word_count, 2u);
  kolo_lyric_word_view word{};
  ASSERT_EQ(kolo_lyric_timeline_word(t.get(), 0, 1, &word), 1);
  EXPECT_STREQ(word.text, "lo");
  EXPECT_EQ(word.has_pitch, 1);
  EXPECT_EQ(word.pitch, 7);
  EXPECT_EQ(kolo_lyric_timeline_word(t.get(), 0, cue.word_count, &word), 0);
}

TEST(LyricTimeline, UntimedTextHasNoEndNorPitch) {
  const auto t = parse(6, "Just words");
  ASSERT_EQ(kolo_lyric_timeline_ok(t.get()), 1);
  kolo_lyric_cue_view cue{};
  ASSERT_EQ(kolo_lyric_timeline_cue(t.get(), 0, &cue), 1);
  EXPECT_EQ(cue.has_end, 0);
  EXPECT_EQ(cue.end_ms, 0);
}

TEST(LyricTimeline, SyltSegments) {
  std::vector<kolo_lyric_segment> segments(4096, kolo_lyric_segment{0, "a", 1});
  for (uint32_t i = 0; i < segments.size(); ++i) segments[i].timestamp = i * 10;
  const Timeline full(kolo_lyric_timeline_from_sylt(segments.data(), 4096, 2, 1));
  EXPECT_EQ(kolo_lyric_timeline_ok(full.get()), 1) << kolo_lyric_timeline_error(full.get());
  EXPECT_STREQ(kolo_lyric_timeline_profile(full.get()), "id3-sylt-milliseconds");
  segments.push_back(segments.back());
  for (int count : {0, 4097, -1}) {
    const Timeline t(kolo_lyric_timeline_from_sylt(segments.data(), count, 2, 1));
    EXPECT_STREQ(kolo_lyric_timeline_error(t.get()), "Invalid SYLT segment count") << count;
  }
  const Timeline none(kolo_lyric_timeline_from_sylt(nullptr, 1, 2, 1));
  EXPECT_STREQ(kolo_lyric_timeline_error(none.get()), "Invalid SYLT segment count");

  const kolo_lyric_segment badText[] = {{0, "x", 1}, {10, nullptr, 3}};
  const Timeline bad(kolo_lyric_timeline_from_sylt(badText, 2, 2, 1));
  EXPECT_STREQ(kolo_lyric_timeline_error(bad.get()), "Invalid SYLT text buffer/size");
  const std::string big(40000, 'b');
  const kolo_lyric_segment tooMuch[] = {{0, big.data(), big.size()}, {10, big.data(), big.size()}};
  const Timeline over(kolo_lyric_timeline_from_sylt(tooMuch, 2, 2, 1));
  EXPECT_STREQ(kolo_lyric_timeline_error(over.get()), "Invalid SYLT text buffer/size");
}

TEST(LyricTimeline, NullHandleReaders) {
  EXPECT_EQ(kolo_lyric_timeline_ok(nullptr), 0);
  EXPECT_STREQ(kolo_lyric_timeline_error(nullptr), "Lyric handle unavailable");
  EXPECT_STREQ(kolo_lyric_timeline_profile(nullptr), "");
  EXPECT_EQ(kolo_lyric_timeline_cue_count(nullptr), 0u);
  int64_t v = 0;
  EXPECT_EQ(kolo_lyric_timeline_audio_end_ms(nullptr, &v), 0);
  kolo_lyric_timeline_free(nullptr);
}

struct RendererFree {
  void operator()(kolo_cdg_renderer* r) const { kolo_cdg_renderer_free(r); }
};

// Memory preset to colour 1, then a palette load that paints it red.
std::string cdgFile() {
  std::string packets;
  std::string preset(24, '\0');
  preset[0] = 9;
  preset[1] = 1;
  preset[4] = 1;
  std::string palette(24, '\0');
  palette[0] = 9;
  palette[1] = 30;
  palette[4 + 2] = 0x3C;  // colour 1: red 15
  packets = preset + palette;
  packets.resize(24 * 300, '\0');
  return packets;
}

TEST(CdgRendererHandle, LoadRenderAndNullHandles) {
  const fs::path file = fs::temp_directory_path() / ("kolo-cdg-handle-" + std::to_string(::getpid()) + ".cdg");
  std::ofstream(file, std::ios::binary) << cdgFile();
  std::unique_ptr<kolo_cdg_renderer, RendererFree> renderer(kolo_cdg_renderer_create());
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(kolo_cdg_renderer_width(renderer.get()), 300);
  EXPECT_EQ(kolo_cdg_renderer_height(renderer.get()), 216);
  EXPECT_EQ(kolo_cdg_renderer_load(renderer.get(), nullptr), 0);
  EXPECT_EQ(kolo_cdg_renderer_load(renderer.get(), "\xff.cdg"), 0);
  ASSERT_EQ(kolo_cdg_renderer_load(renderer.get(), file.c_str()), 1);
  EXPECT_EQ(kolo_cdg_renderer_prepare_seek_checkpoints(renderer.get(), nullptr, nullptr), 1);
  const uint64_t serial = kolo_cdg_renderer_frame_serial(renderer.get());
  EXPECT_EQ(kolo_cdg_renderer_render_to(renderer.get(), 0.5), 1);
  EXPECT_NE(kolo_cdg_renderer_frame_serial(renderer.get()), serial);
  ASSERT_NE(kolo_cdg_renderer_pixels(renderer.get()), nullptr);
  EXPECT_EQ(kolo_cdg_renderer_pixels_size(renderer.get()), 259200u);
  int calls = 0;
  kolo_cdg_renderer_prepare_seek_checkpoints(
      renderer.get(), [](void* user) { return ++*static_cast<int*>(user) > 0 ? 1 : 0; }, &calls);
  fs::remove(file);

  EXPECT_EQ(kolo_cdg_renderer_load(nullptr, file.c_str()), 0);
  EXPECT_EQ(kolo_cdg_renderer_prepare_seek_checkpoints(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(kolo_cdg_renderer_render_to(nullptr, 1.0), 0);
  EXPECT_EQ(kolo_cdg_renderer_pixels(nullptr), nullptr);
  EXPECT_EQ(kolo_cdg_renderer_pixels_size(nullptr), 0u);
  EXPECT_EQ(kolo_cdg_renderer_width(nullptr), 0);
  EXPECT_EQ(kolo_cdg_renderer_height(nullptr), 0);
  EXPECT_EQ(kolo_cdg_renderer_frame_serial(nullptr), 0u);
  EXPECT_EQ(kolo_cdg_renderer_render_stat(nullptr), 0u);
  kolo_cdg_renderer_free(nullptr);
}

}  // namespace
