// Lyric documents (LRC, enhanced LRC, SRT, WebVTT, UltraStar, synchronised ID3
// segments) turned into one timeline shape: timed cues with optional word timing.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum LyricParserKind {
  KOLO_LYRICS_LRC_LINE = 0,
  KOLO_LYRICS_LRC_WORD = 1,
  KOLO_LYRICS_SRT = 2,
  KOLO_LYRICS_WEBVTT = 3,
  KOLO_LYRICS_ULTRASTAR = 4,
  KOLO_LYRICS_SYLT_SEGMENTS = 5
} LyricParserKind;

enum {
  KOLO_LYRICS_MAX_TEXT_BYTES = 262144,
  KOLO_LYRICS_MAX_LINE_BYTES = 8192,
  KOLO_LYRICS_MAX_CUES = 4096,
  KOLO_LYRICS_MAX_WORDS = 16384,
  KOLO_LYRICS_MAX_SEGMENT_TEXT_BYTES = 65536
};

// Absent cue and word ends, and absent pitches, read as these values.
#define KOLO_LYRICS_NO_TIME INT64_MIN
#define KOLO_LYRICS_NO_PITCH INT32_MIN

typedef struct LyricTextView {
  const char* text;
  uint64_t length;
} LyricTextView;

typedef struct LyricPairView {
  const char* key;
  uint64_t keyLength;
  const char* value;
  uint64_t valueLength;
} LyricPairView;

typedef struct LyricWordView {
  int64_t startMs;
  int64_t endMs;
  const char* text;
  uint64_t textLength;
  int32_t pitch;
  uint32_t noteType;
} LyricWordView;

typedef struct LyricCueView {
  int64_t startMs;
  int64_t endMs;
  const char* text;
  uint64_t textLength;
  const char* voice;
  uint64_t voiceLength;
  uint64_t firstWord;
  uint64_t wordCount;
} LyricCueView;

// Filled by a successful parse; on failure only errorText/errorLength change.
typedef struct LyricParseView {
  const char* profileText;
  uint64_t profileLength;
  const char* audioText;
  uint64_t audioLength;
  const char* errorText;
  uint64_t errorLength;
  int64_t offsetMs;
  int64_t audioStartMs;
  int64_t audioEndMs;
  const LyricPairView* metadata;
  uint64_t metadataCount;
  const LyricCueView* cues;
  uint64_t cueCount;
  const LyricWordView* words;
  uint64_t wordCount;
  const LyricTextView* remarks;
  uint64_t remarkCount;
} LyricParseView;

// One text segment of a synchronised ID3 lyrics frame, decoded to UTF-8.
typedef struct SyltSegment {
  uint32_t timeMs;
  const char* text;
  uint64_t textLength;
} SyltSegment;

// Owns everything the views of a successful parse point to.
typedef struct LyricParseResult LyricParseResult;

// Null on failure: with `out` untouched when an argument is bad, otherwise with
// errorText/errorLength set to a constant message.
LyricParseResult* kolo_lyrics_parse(uint32_t kind, const char* text, uint64_t textLength,
                                    const SyltSegment* segments, uint64_t segmentCount,
                                    uint32_t timestampFormat, uint32_t contentType,
                                    LyricParseView* out);

void kolo_lyrics_free(LyricParseResult* result);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(LyricTextView) == 16);
static_assert(offsetof(LyricTextView, length) == 8);

static_assert(sizeof(LyricPairView) == 32);
static_assert(offsetof(LyricPairView, keyLength) == 8);
static_assert(offsetof(LyricPairView, value) == 16);
static_assert(offsetof(LyricPairView, valueLength) == 24);

static_assert(sizeof(LyricWordView) == 40);
static_assert(offsetof(LyricWordView, endMs) == 8);
static_assert(offsetof(LyricWordView, text) == 16);
static_assert(offsetof(LyricWordView, textLength) == 24);
static_assert(offsetof(LyricWordView, pitch) == 32);
static_assert(offsetof(LyricWordView, noteType) == 36);

static_assert(sizeof(LyricCueView) == 64);
static_assert(offsetof(LyricCueView, endMs) == 8);
static_assert(offsetof(LyricCueView, text) == 16);
static_assert(offsetof(LyricCueView, textLength) == 24);
static_assert(offsetof(LyricCueView, voice) == 32);
static_assert(offsetof(LyricCueView, voiceLength) == 40);
static_assert(offsetof(LyricCueView, firstWord) == 48);
static_assert(offsetof(LyricCueView, wordCount) == 56);

static_assert(sizeof(LyricParseView) == 17 * 8);
static_assert(offsetof(LyricParseView, profileLength) == 8);
static_assert(offsetof(LyricParseView, audioText) == 16);
static_assert(offsetof(LyricParseView, audioLength) == 24);
static_assert(offsetof(LyricParseView, errorText) == 32);
static_assert(offsetof(LyricParseView, errorLength) == 40);
static_assert(offsetof(LyricParseView, offsetMs) == 48);
static_assert(offsetof(LyricParseView, audioStartMs) == 56);
static_assert(offsetof(LyricParseView, audioEndMs) == 64);
static_assert(offsetof(LyricParseView, metadata) == 72);
static_assert(offsetof(LyricParseView, metadataCount) == 80);
static_assert(offsetof(LyricParseView, cues) == 88);
static_assert(offsetof(LyricParseView, cueCount) == 96);
static_assert(offsetof(LyricParseView, words) == 104);
static_assert(offsetof(LyricParseView, wordCount) == 112);
static_assert(offsetof(LyricParseView, remarks) == 120);
static_assert(offsetof(LyricParseView, remarkCount) == 128);

static_assert(sizeof(SyltSegment) == 24);
static_assert(alignof(SyltSegment) == 8);
static_assert(offsetof(SyltSegment, text) == 8);
static_assert(offsetof(SyltSegment, textLength) == 16);
#endif
