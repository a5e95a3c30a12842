// Wrappers of the native core library entries that the media services call:
// boundary admission and text members, the CD+G packet interpreter and the
// provider tag of a file name. Each records its refusals in the calling
// thread's rejection collector.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolo::core::media_calls {

// Counts one refusal in the calling thread's rejection collector.
void noteRejection(uint32_t target, uint32_t reason, uint64_t offset, uint64_t length,
                   uint64_t expected, uint64_t actual);

// Boundary admission members (refusals recorded, std::length_error thrown).
bool mpegFrameHeader(std::span<const uint8_t> fourBytes);
std::optional<uint64_t> id3v2TagSize(std::span<const uint8_t> tenBytes);
bool mp4Signature(std::span<const uint8_t> head);

// Offset of the first byte after the last "/" or "\" (boundary kind 18, recorded).
uint64_t fileNameStart(std::string_view path);
// Whether `needle` occurs as a run of bytes (boundary kind 17, recorded).
bool containsBytes(std::string_view haystack, std::string_view needle);

// Disc-and-track code test of one name part (boundary kind 21, recorded).
bool trackCode(std::string_view part);
// Every space that follows a space is dropped (boundary kind 19, recorded).
void collapseSpaces(std::string& text);

struct ProviderTagSplit {
  std::string name;  // the file name without its bracketed provider tag, trimmed
  std::string code;  // upper-case catalogue code, or empty
};
// The bracketed provider tag at the start or end of a file name; two empty
// texts when the name is refused (recorded, kind 41).
ProviderTagSplit providerTagOfFileName(std::string_view fileName);

// Applies one 24-byte CD+G packet to the screen and palette; true when either
// changed. Throws std::invalid_argument "CDG packet buffer admission failed"
// on a refusal (recorded, kind 38).
bool cdgPacket(std::span<const uint8_t> packet, std::span<uint8_t> screen, std::span<uint8_t> palette,
               std::span<uint8_t> changeMap);

// Text members (std::length_error when the native entry refuses).
void controlsToSpace(std::string& text);                 // boundary kind 11, recorded
bool inWordSet(std::string_view text, std::string_view word);  // boundary kind 12, recorded
void separatorsToSpace(std::string& text);
void utf8Cleanup(std::string& text);
void utf8Budget(std::string& text, uint64_t budget);
void utf8Characters(std::string& text, uint64_t characters);

}  // namespace kolo::core::media_calls
