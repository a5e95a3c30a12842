// The song table file "tracks.tsv".
#pragma once

#include "index/admission.h"
#include "index/file_writer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kolo::index {

inline constexpr size_t kTracksMaxLine = 1048576;
inline constexpr uint64_t kTracksMaxFile = 268435456;
inline constexpr size_t kMaxTracks = 500000;
inline constexpr std::string_view kTracksHeader =
    "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider";

struct IndexTrack {
  std::string media_path;
  std::string cdg_path;
  std::string artist;
  std::string title;
  std::string provider;
  uint32_t ordinal = 0;
};

// Joins a path to the root (unless absolute) and normalises it lexically.
Result<std::string> resolve_index_path(std::string_view root, std::string_view path);

std::string escape_field(std::string_view value);
std::string unescape_field(std::string_view field);
// Byte length of the escaped field, or the failure for NUL and over-long fields.
Result<size_t> escaped_field_len(std::string_view value);

// One song of an opened generation; each text is followed by a NUL byte.
struct SongView {
  std::string_view media_path;
  std::string_view cdg_path;
  std::string_view artist;
  std::string_view title;
  std::string_view provider;
  uint32_t ordinal = 0;
};

// The songs of an opened generation: every text in one buffer.
class SongTable {
 public:
  size_t size() const { return starts_.size(); }
  SongView operator[](size_t ordinal) const;
  void add(const SongView& song);
  // Appends the songs of another table after these.
  void append(const SongTable& other);

 private:
  std::string texts_;
  std::vector<std::array<uint64_t, 5>> starts_;
};

struct TrackReading {
  bool header_seen = false;
  std::vector<IndexTrack> tracks;
  uint64_t text_total = 0;
  AdmissionBudget* budget = nullptr;
  std::string media_root;
  std::unordered_set<std::string> media_paths;
};

Done parse_tracks(const std::string& path, size_t max_line, uint64_t max_file,
                  TrackReading& reading);

// Reads the rows of the song table's bytes into `songs`, under the same rules.
// Stretches of the file are read side by side until they hold `side_by_side`
// bytes of text together; the rest is read in row order. The table and the
// first failure do not depend on it.
Done read_song_table(std::string_view text, size_t max_line, const std::string& media_root,
                     AdmissionBudget& budget, bool& header_seen, SongTable& songs,
                     uint64_t side_by_side = kTracksMaxFile);

// Writes the header and one row per track, in the tracks' order.
Done write_tracks(const std::string& path, const std::vector<IndexTrack>& tracks);

}  // namespace kolo::index
