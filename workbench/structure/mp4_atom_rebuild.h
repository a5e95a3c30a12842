// The byte-level rebuilders of the MP4 chapter atoms: each checks that the
// original bytes are still the reviewed atom and builds a whole new one.
// Plain standard C++, so the sanitizer tree can fuzz it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sonmill::atoms {

struct ChapterEntry {
  std::string title;  // UTF-8
  double startTime = 0;
};

// Each returns the new atom, or empty bytes with `message` set.
std::string rebuildChapterList(std::string_view original, const std::vector<ChapterEntry>& entries,
                               std::string& message);
std::string rebuildChunkOffsets(std::string_view original, bool wide, std::uint64_t offset, std::string& message);
std::string rebuildSampleToChunk(std::string_view original, std::uint64_t samplesPerChunk, std::string& message);
std::string rebuildSampleSizes(std::string_view original, const std::vector<std::uint64_t>& sizes,
                               std::string& message);
std::string rebuildSampleTiming(std::string_view original, const std::vector<std::uint64_t>& durations,
                                std::string& message);

// The caller guarantees that four bytes fit at `offset`.
void putBigEndian32(std::string& bytes, std::size_t offset, std::uint32_t value);
std::uint32_t bigEndian32(std::string_view bytes, std::size_t offset);

// Seconds as 100 ns units, a half rounded away from zero.
std::int64_t hundredNanoseconds(double seconds);

inline constexpr double kMaxChapterStartSeconds = 900000000000.0;
inline constexpr std::size_t kMaxMovieAtomSize = 16777216;

}  // namespace sonmill::atoms
