// Opening one index generation: the key map stays mapped read-only, the song
// and posting tables are read into flat arrays.
#pragma once

#include "index/admission.h"
#include "index/keymap/key_map.h"
#include "index/postings.h"
#include "index/tracks.h"

#include <memory>
#include <string>

namespace kolo::index {

enum OpenPhase : uint32_t {
  kPhaseStarted = 1,
  kPhasePointer = 2,
  kPhaseManifest = 3,
  kPhaseKeyMap = 4,
  kPhasePostings = 5,
  kPhaseTracks = 6,
  kPhaseCrossChecks = 7,
  kPhaseIdentity = 8,
  kPhaseDone = 12,
};

inline constexpr uint64_t kOpenStartReservation = 67108864;

struct OpenGeneration {
  std::string media_root;
  KeyMap key_map;
  PostingTable postings;
  SongTable songs;
  std::string identity;  // the generation directory as UTF-8
  AdmissionBudget reservation;
};

// Opens the generation named by the root's current pointer, or the root itself.
Result<std::unique_ptr<OpenGeneration>> open_index(const std::string& root);

}  // namespace kolo::index
