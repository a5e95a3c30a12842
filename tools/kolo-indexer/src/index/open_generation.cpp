#include "index/open_generation.h"

#include "index/generation_store.h"
#include "index/manifest.h"
#include "index/mapped_file.h"
#include "index/operation_record.h"
#include "index/text_rules.h"

namespace kolo::index {

namespace {

Result<std::unique_ptr<OpenGeneration>> open_steps(const std::string& root,
                                                   AdmissionBudget& budget) {
  auto& record = last_operation();
  KOLO_TRY(reserve_bytes(budget, kOpenStartReservation));
  record.stage = kPhasePointer;
  auto directory = read_current_pointer(root);
  KOLO_TRY(directory);
  const std::string dir = *directory + "/";

  record.stage = kPhaseManifest;
  auto text = read_admitted_text(dir + "manifest.json", kManifestLimit);
  KOLO_TRY(text);
  auto manifest = read_manifest(*text, dir + "manifest.json");
  KOLO_TRY(manifest);

  record.stage = kPhaseKeyMap;
  auto generation = std::make_unique<OpenGeneration>();
  generation->media_root = manifest->media_root;
  auto keys = MappedFile::map(dir + "keys.fst", kKeyMapLimit);
  KOLO_TRY(keys);
  KOLO_TRY(reserve_bytes(budget, (*keys)->bytes().size() + 1));
  auto map = KeyMap::load((*keys)->bytes(), *keys);
  KOLO_TRY(map);
  if (map->key_count() > kMaxKeys) return admission_exceeded();
  generation->key_map = std::move(*map);

  record.stage = kPhasePostings;
  auto postings = check_postings(dir + "postings.tsv", kPostingsMaxLine, kPostingsMaxFile,
                                 generation->key_map, budget);
  KOLO_TRY(postings);
  if (postings->size() != generation->key_map.key_count()) {
    return Error{"index key and posting counts disagree"};
  }
  generation->postings = std::move(*postings);

  record.stage = kPhaseTracks;
  auto tracks = MappedFile::map(dir + "tracks.tsv", kTracksMaxFile);
  KOLO_TRY(tracks);
  bool header_seen = false;
  KOLO_TRY(read_song_table((*tracks)->text(), kTracksMaxLine, manifest->media_root, budget, header_seen,
                           generation->songs));
  if (!header_seen) return Error{"missing index track header"};

  record.stage = kPhaseCrossChecks;
  const uint64_t songs = generation->songs.size();
  if (manifest->tracks && *manifest->tracks != songs) {
    return Error{"manifest track count disagrees"};
  }
  if (manifest->has_keys && manifest->keys != generation->key_map.key_count()) {
    return Error{"manifest key count disagrees"};
  }
  for (uint32_t ordinal : generation->postings.all()) {
    if (ordinal >= songs) return Error{"index posting references an unknown track"};
  }

  record.stage = kPhaseIdentity;
  if (directory->find('\0') != std::string::npos) return Error{"generation path contains NUL"};
  generation->identity = lossy_utf8(*directory);
  return generation;
}

}  // namespace

Result<std::unique_ptr<OpenGeneration>> open_index(const std::string& root) {
  start_operation(kOpen);
  AdmissionBudget budget;  // released by its destructor when the open fails
  auto generation = open_steps(root, budget);
  if (!generation) return generation;
  auto& record = last_operation();
  record = {kOpen, kPhaseDone, kSucceeded, 0, (*generation)->songs.size(), 0};
  (*generation)->reservation = std::move(budget);
  return generation;
}

}  // namespace kolo::index
