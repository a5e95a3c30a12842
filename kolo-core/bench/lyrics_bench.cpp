// Time to parse one lyric file at the size and count limits, per format.
#include "lyrics/lyrics.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

std::string lrc_time(int centiseconds, char open, char close) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d.%02d%c", open, centiseconds / 6000,
                centiseconds / 100 % 60, centiseconds % 100, close);
  return text;
}

std::string srt_time(int ms) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60,
                ms / 1000 % 60, ms % 1000);
  return text;
}

// Pads every line's text so that the file comes close to the byte limit.
std::string lrc_lines() {
  std::string text;
  for (int i = 0; i < KOLO_LYRICS_MAX_CUES; ++i) {
    text += lrc_time(i * 50, '[', ']') + std::string(53, 'a') + "\n";
  }
  return text;
}

std::string lrc_words() {
  std::string text;
  for (int line = 0; line < 256; ++line) {
    text += lrc_time(line * 6400, '[', ']');
    for (int word = 0; word < 64; ++word) {
      text += lrc_time(line * 6400 + word * 100, '<', '>') + "word ";
    }
    text += "\n";
  }
  return text;
}

std::string srt_cues() {
  std::string text;
  for (int i = 0; i < KOLO_LYRICS_MAX_CUES; ++i) {
    text += std::to_string(i + 1) + "\n" + srt_time(i * 1000) + " --> " + srt_time(i * 1000 + 900) +
            "\n" + std::string(23, 'a') + "\n\n";
  }
  return text;
}

std::string ultrastar_notes() {
  std::string text = "#TITLE:T\n#ARTIST:A\n#MP3:song.mp3\n#BPM:300\n#GAP:1000\n";
  for (int i = 0; i < KOLO_LYRICS_MAX_WORDS; ++i) {
    text += ": " + std::to_string(i) + " 1 60 ab\n";
    if (i % 4 == 3) text += "-\n";
  }
  return text + "E\n";
}

void parse_file(benchmark::State& state, uint32_t kind, const std::string& text) {
  if (text.size() > KOLO_LYRICS_MAX_TEXT_BYTES) {
    state.SkipWithError("fixture over the byte limit");
    return;
  }
  LyricParseView view{};
  for (auto _ : state) {
    LyricParseResult* result =
        kolo_lyrics_parse(kind, text.data(), text.size(), nullptr, 0, 0, 0, &view);
    if (!result) {
      state.SkipWithError(std::string(view.errorText, view.errorLength).c_str());
      return;
    }
    benchmark::DoNotOptimize(view.cueCount);
    kolo_lyrics_free(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void LrcLines(benchmark::State& state) { parse_file(state, KOLO_LYRICS_LRC_LINE, lrc_lines()); }
void LrcWords(benchmark::State& state) { parse_file(state, KOLO_LYRICS_LRC_WORD, lrc_words()); }
void SrtCues(benchmark::State& state) { parse_file(state, KOLO_LYRICS_SRT, srt_cues()); }
void UltraStarNotes(benchmark::State& state) {
  parse_file(state, KOLO_LYRICS_ULTRASTAR, ultrastar_notes());
}

BENCHMARK(LrcLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(LrcWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(SrtCues)->Unit(benchmark::kMicrosecond);
BENCHMARK(UltraStarNotes)->Unit(benchmark::kMicrosecond);

}  // namespace
