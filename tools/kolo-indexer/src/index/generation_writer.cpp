#include "index/generation_writer.h"

#include "index/file_writer.h"
#include "index/postings.h"
#include "index/text_rules.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace kolo::index {

namespace {

// Songs whose keys are derived before the table checks its limits again: the
// memory held beyond the admitted is one batch's keys.
constexpr uint64_t kSongsPerBatch = 8192;

double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

Result<BuildStats> write_generation(const std::string& directory, const GenerationInput& input,
                                    AdmissionBudget& budget, const ProgressSink& progress) {
  using Clock = std::chrono::steady_clock;
  const uint64_t total = input.tracks.size();
  const auto build_start = Clock::now();
  progress(70, total, total, "Building search index");
  KeyTable keys(budget, total * 10);
  auto last_line = build_start;
  for (uint64_t k = 0; k < total; k += kSongsPerBatch) {
    const auto now = Clock::now();
    if (now - last_line >= std::chrono::milliseconds(200)) {
      progress(70 + 15 * k / std::max<uint64_t>(total, 1), k, total, "Building search index");
      last_line = now;
    }
    const size_t count = static_cast<size_t>(std::min<uint64_t>(kSongsPerBatch, total - k));
    KOLO_TRY(keys.add_songs(std::span(input.tracks).subspan(static_cast<size_t>(k), count), input.workers));
  }

  progress(85, total, total, "Saving song table");
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) return Error{lossy_utf8(directory) + ": " + ec.message()};
  const std::string dir = directory + "/";
  if (::unlink((dir + "manifest.json").c_str()) != 0 && errno != ENOENT) {
    return system_error(dir + "manifest.json", errno);
  }
  KOLO_TRY(write_tracks(dir + "tracks.tsv", input.tracks));

  progress(90, total, total, "Saving search index");
  auto image = keys.write_postings(dir + "postings.tsv", input.workers);
  KOLO_TRY(image);
  KOLO_TRY(write_whole_file(dir + "keys.fst",
                            std::string_view(reinterpret_cast<const char*>(image->data()), image->size())));
  BuildStats stats;
  stats.tracks = total;
  stats.keys = keys.key_count();
  stats.index_bytes = image->size();
  stats.scan_ms = input.scan_ms;
  stats.build_ms = elapsed_ms(build_start);

  const auto now = std::chrono::system_clock::now().time_since_epoch();
  if (now.count() < 0) return Error{"system clock is before 1970"};
  const auto created = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  const std::string manifest = compose_manifest(input.roots, stats, created);
  if (manifest.size() > kManifestLimit) return admission_exceeded();
  KOLO_TRY(write_whole_file(dir + "manifest.json", manifest));
  KOLO_TRY(sync_directory(directory));
  return stats;
}

}  // namespace kolo::index
