#include "structure/mp4_atom_rebuild.h"

#include <cmath>

namespace sonmill::atoms {
namespace {

constexpr std::uint64_t kMaxSamples = 512;

void putBigEndian64(std::string& bytes, std::size_t offset, std::uint64_t value) {
  putBigEndian32(bytes, offset, static_cast<std::uint32_t>(value >> 32));
  putBigEndian32(bytes, offset + 4, static_cast<std::uint32_t>(value));
}

void append32(std::string& bytes, std::uint32_t value) {
  bytes.append(4, '\0');
  putBigEndian32(bytes, bytes.size() - 4, value);
}

// At least `least` bytes of type `type` whose size field is their length;
// with `zeroFlags` also version and flags 0.
bool isOriginal(std::string_view original, std::size_t least, std::string_view type, bool zeroFlags) {
  return original.size() >= least && original.substr(4, 4) == type && bigEndian32(original, 0) == original.size() &&
         (!zeroFlags || bigEndian32(original, 8) == 0);
}

// Size field and type; the body follows.
std::string header(std::string_view type) {
  std::string atom(4, '\0');
  atom.append(type);
  return atom;
}

std::string finished(std::string atom) {
  putBigEndian32(atom, 0, static_cast<std::uint32_t>(atom.size()));
  return atom;
}

std::string refuse(std::string& message, const char* text) {
  message = text;
  return {};
}

}  // namespace

void putBigEndian32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

std::int64_t hundredNanoseconds(double seconds) { return std::llround(seconds * 10000000.0); }

std::string rebuildChapterList(std::string_view original, const std::vector<ChapterEntry>& entries,
                               std::string& message) {
  if (!isOriginal(original, 13, "chpl", false)) return refuse(message, "Original chapter-list atom changed.");
  const auto version = static_cast<unsigned char>(original[8]);
  if (version > 1 || (version == 1 && original.size() < 17))
    return refuse(message, "Unsupported chapter-list version.");
  std::string atom = header("chpl");
  atom.append(original.substr(8, version == 1 ? 8 : 4));
  atom.push_back(static_cast<char>(entries.size()));
  for (const ChapterEntry& entry : entries) {
    const double start = entry.startTime;
    if (entry.title.size() > 255 || entry.title.find('\0') != std::string::npos || !std::isfinite(start) ||
        start < 0 || start > kMaxChapterStartSeconds)
      return refuse(message, "A proposed chapter title or start time exceeds the MP4 list bounds.");
    atom.append(8, '\0');
    putBigEndian64(atom, atom.size() - 8, static_cast<std::uint64_t>(hundredNanoseconds(start)));
    atom.push_back(static_cast<char>(entry.title.size()));
    atom.append(entry.title);
  }
  if (atom.size() > kMaxMovieAtomSize) return refuse(message, "Rebuilt chapter list exceeds the 16 MiB atom bound.");
  return finished(std::move(atom));
}

std::string rebuildChunkOffsets(std::string_view original, bool wide, std::uint64_t offset, std::string& message) {
  if (!isOriginal(original, wide ? 24 : 20, wide ? "co64" : "stco", true) || (!wide && offset > 4294967295ULL))
    return refuse(message, "Original chapter chunk-offset atom changed or the rebuilt offset is unsupported.");
  std::string atom = header(wide ? "co64" : "stco");
  append32(atom, 0);
  append32(atom, 1);
  if (wide) {
    atom.append(8, '\0');
    putBigEndian64(atom, atom.size() - 8, offset);
  } else {
    append32(atom, static_cast<std::uint32_t>(offset));
  }
  return finished(std::move(atom));
}

std::string rebuildSampleToChunk(std::string_view original, std::uint64_t samplesPerChunk, std::string& message) {
  if (!isOriginal(original, 28, "stsc", true) || samplesPerChunk < 1 || samplesPerChunk > kMaxSamples)
    return refuse(message, "Original chapter sample-to-chunk atom changed or the target count is unsupported.");
  std::string atom = header("stsc");
  for (std::uint64_t field : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1}, samplesPerChunk, std::uint64_t{1}})
    append32(atom, static_cast<std::uint32_t>(field));
  return finished(std::move(atom));
}

std::string rebuildSampleSizes(std::string_view original, const std::vector<std::uint64_t>& sizes,
                               std::string& message) {
  if (!isOriginal(original, 20, "stsz", true)) return refuse(message, "Original chapter size atom changed.");
  if (sizes.empty() || sizes.size() > kMaxSamples)
    return refuse(message, "The rebuilt chapter sample count is outside the supported bound.");
  std::string atom = header("stsz");
  append32(atom, 0);
  append32(atom, 0);
  append32(atom, static_cast<std::uint32_t>(sizes.size()));
  for (std::uint64_t size : sizes) {
    if (size < 2 || size > 4096) return refuse(message, "A rebuilt chapter sample size is outside the supported bound.");
    append32(atom, static_cast<std::uint32_t>(size));
  }
  return finished(std::move(atom));
}

std::string rebuildSampleTiming(std::string_view original, const std::vector<std::uint64_t>& durations,
                                std::string& message) {
  if (!isOriginal(original, 24, "stts", true)) return refuse(message, "Original chapter timing atom changed.");
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // count, duration
  for (std::uint64_t duration : durations) {
    if (duration == 0 || duration > 4294967295ULL)
      return refuse(message, "A proposed chapter duration exceeds the MP4 timing bounds.");
    if (!runs.empty() && runs.back().second == duration)
      ++runs.back().first;
    else
      runs.emplace_back(1, static_cast<std::uint32_t>(duration));
  }
  std::string atom = header("stts");
  append32(atom, 0);
  append32(atom, static_cast<std::uint32_t>(runs.size()));
  for (const auto& [count, duration] : runs) {
    append32(atom, count);
    append32(atom, duration);
  }
  return finished(std::move(atom));
}

}  // namespace sonmill::atoms
