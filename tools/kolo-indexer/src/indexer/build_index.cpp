#include "indexer/build_index.h"

#include "index/admission.h"
#include "index/generation_writer.h"
#include "index/parallel.h"
#include "index/text_rules.h"
#include "index/tracks.h"
#include "indexer/output.h"
#include "native/utf8.h"
#include "walk/media_walk.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>

namespace kolo::indexer {

using index::Error;
using index::Result;

namespace {

constexpr size_t kMaxRoots = 64;
constexpr uint64_t kBuildStartReservation = 134217728;
constexpr uint64_t kMaxRowBytes = 268435456;

Result<std::vector<std::string>> canonical_roots(const std::vector<std::string>& roots) {
  std::vector<std::string> canonical;
  for (const auto& root : roots) {
    char* resolved = ::realpath(root.c_str(), nullptr);
    if (!resolved) return index::system_error(root, errno);
    canonical.emplace_back(resolved);
    std::free(resolved);
  }
  std::sort(canonical.begin(), canonical.end(),
            [](const std::string& a, const std::string& b) { return index::path_less(a, b); });
  canonical.erase(std::unique(canonical.begin(), canonical.end()), canonical.end());
  if (canonical.empty() || canonical.size() > kMaxRoots) return index::admission_exceeded();
  return canonical;
}

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Result<index::BuildStats> build_index(const std::vector<std::string>& roots, const std::string& output,
                                      size_t workers) {
  if (workers == 0) workers = index::core_count();
  if (roots.empty()) return Error{"at least one --media-root is required"};
  if (roots.size() > kMaxRoots) return index::admission_exceeded();
  index::AdmissionBudget budget;  // everything reserved is returned when the build ends
  KOLO_TRY(index::reserve_bytes(budget, kBuildStartReservation));
  auto canonical = canonical_roots(roots);
  KOLO_TRY(canonical);

  const auto scan_start = std::chrono::steady_clock::now();
  std::map<std::string, index::IndexTrack> table;
  uint64_t row_bytes = 0;
  for (size_t i = 0; i < canonical->size(); ++i) {
    const std::string& root = (*canonical)[i];
    if (!native::utf8_valid(root)) return Error{"invalid UTF-8 root"};
    KOLO_TRY(index::check_text_field(root));
    WalkContext context{i, canonical->size(), table.size(), &budget, workers};
    auto songs = scan_media_roots(root, context);
    KOLO_TRY(songs);
    for (auto& song : *songs) {
      auto media = index::resolve_index_path(root, song.media_rel);
      KOLO_TRY(media);
      if (table.count(*media)) continue;  // the root that sorts first keeps the song
      auto cdg = index::resolve_index_path(root, song.cdg_rel);
      KOLO_TRY(cdg);
      uint64_t row = 16;
      for (const std::string* text : {&*media, &*cdg, &song.artist, &song.title, &song.provider}) {
        auto length = index::escaped_field_len(*text);
        KOLO_TRY(length);
        row += *length;
      }
      if (row > kMaxRowBytes - row_bytes) return index::admission_exceeded();
      row_bytes += row;
      if (table.size() >= index::kMaxTracks) return index::admission_exceeded();
      KOLO_TRY(index::reserve_bytes(budget, 2 * media->size() + 384));
      const std::string key = *media;
      table.emplace(key, index::IndexTrack{std::move(*media), std::move(*cdg), std::move(song.artist),
                                           std::move(song.title), std::move(song.provider), 0});
    }
  }
  index::GenerationInput input;
  input.roots = *canonical;
  input.tracks.reserve(table.size());
  for (auto& [path, track] : table) {
    track.ordinal = static_cast<uint32_t>(input.tracks.size());
    input.tracks.push_back(std::move(track));
  }
  input.scan_ms = ms_since(scan_start);
  input.workers = workers;
  return index::write_generation(output, input, budget, print_progress);
}

}  // namespace kolo::indexer
