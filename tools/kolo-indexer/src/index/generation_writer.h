// Writes the four files of one generation from a numbered song table.
#pragma once

#include "index/admission.h"
#include "index/manifest.h"
#include "index/tracks.h"

#include <functional>
#include <string>
#include <vector>

namespace kolo::index {

struct GenerationInput {
  std::vector<std::string> roots;       // canonical roots; the first is "mediaRoot"
  std::vector<IndexTrack> tracks;       // ordinals 0, 1, 2, ... in order
  double scan_ms = 0;
  size_t workers = 1;  // threads deriving and writing the keys
};

// Called with percent, processed, total and status as the writing advances.
using ProgressSink = std::function<void(uint64_t, uint64_t, uint64_t, std::string_view)>;

// Derives the keys and writes tracks.tsv, postings.tsv, keys.fst and, last,
// manifest.json (removed first, so an interrupted write leaves no manifest).
Result<BuildStats> write_generation(const std::string& directory, const GenerationInput& input,
                                    AdmissionBudget& budget, const ProgressSink& progress);

}  // namespace kolo::index
