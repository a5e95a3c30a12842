// Byte-level boundary checks and text clean-up of the native core library.
// The checks record refusals in the thread's collector and throw
// std::length_error "Boundary admission failed"; the clean-ups throw
// std::length_error without recording.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolo::core {

// Offset of the first byte after the last "/" or "\" (0 when none).
uint64_t fileNameStart(std::string_view path);
// Whole ID3v2 tag size (header included) of a buffer's first 10 bytes;
// nothing when they hold no tag header.
std::optional<uint64_t> id3v2TagSize(std::span<const uint8_t> head);
bool isMpegFrameHeader(std::span<const uint8_t> fourBytes);
bool containsBytes(std::string_view haystack, std::string_view needle);
// A disc-and-track code such as a name part of letters and digits.
bool isTrackCode(std::string_view part);
bool hasMp4Signature(std::span<const uint8_t> head);
// The text equals one of the words byte for byte.
bool inWordList(std::string_view text, std::span<const std::string_view> words);
// Bytes below 0x21 and DEL become spaces, in place.
void controlsToSpaces(std::string& text);
// Runs of spaces become one space, in place.
void collapseSpaces(std::string& text);

// Ill-formed UTF-8 becomes spaces.
void cleanUtf8(std::string& text);
// Line and paragraph separators and C1 controls become spaces.
void separatorsToSpace(std::string& text);
// Cuts the text to its longest well-formed prefix within `budget` bytes.
void truncateUtf8(std::string& text, uint64_t budget);
// Keeps the first `characters` characters.
void keepUtf8Characters(std::string& text, uint64_t characters);
// A to Z become a to z.
std::string normalizeAscii(std::string text);

}  // namespace kolo::core
