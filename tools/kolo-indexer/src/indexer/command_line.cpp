#include "indexer/command_line.h"

#include "index/generation_store.h"
#include "index/key_forms.h"
#include "index/open_generation.h"
#include "index/search.h"
#include "index/text_rules.h"
#include "indexer/build_index.h"
#include "indexer/output.h"
#include "indexer/scratch_directory.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

namespace kolo::indexer {

using index::Error;
using index::Result;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage:\n"
    "  kolo-indexer prune-cache --out <index-root>\n"
    "  kolo-indexer rebuild --media-root <dir> [--media-root <dir> ...] --out <index-root>\n"
    "  kolo-indexer build --media-root <dir> [--media-root <dir> ...] --out <index-dir>\n"
    "  kolo-indexer watch --media-root <dir> [--media-root <dir> ...] --out <index-root> "
    "[--interval-seconds <n>]\n"
    "  kolo-indexer search --index <index-dir-or-root> --query <text> [--distance <n>]\n"
    "  kolo-indexer bench --media-root <dir>\n";

class Options {
 public:
  explicit Options(const std::vector<std::string>& args) : args_(args) {}
  std::optional<std::string> value(std::string_view name) const {
    for (size_t i = 0; i + 1 < args_.size(); ++i) {
      if (args_[i] == name) return args_[i + 1];
    }
    return std::nullopt;
  }
  std::vector<std::string> all(std::string_view name) const {
    std::vector<std::string> values;
    for (size_t i = 0; i + 1 < args_.size(); ++i) {
      if (args_[i] == name) values.push_back(args_[i + 1]);
    }
    return values;
  }
  Result<std::string> required(std::string_view name) const {
    auto v = value(name);
    if (!v) return Error{std::string(name) + " is required"};
    return *v;
  }
  uint64_t number(std::string_view name, uint64_t max, uint64_t fallback) const {
    auto v = value(name);
    if (!v) return fallback;
    return index::parse_unsigned(*v, max).value_or(fallback);
  }

 private:
  const std::vector<std::string>& args_;
};

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Result<std::string> nanoseconds_now() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  if (now.count() < 0) return Error{"system clock is before 1970"};
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  return std::to_string(static_cast<unsigned long long>(ns));
}

index::Done build_command(const Options& options) {
  const auto roots = options.all("--media-root");
  auto out = options.required("--out");
  KOLO_TRY(out);
  auto lock = index::acquire_writer_lock(*out);
  KOLO_TRY(lock);
  auto stats = build_index(roots, *out);
  KOLO_TRY(stats);
  emit(stdout, build_result_line(*stats));
  return index::done();
}

// Songs in the root's current generation; 0 when it has none or cannot be opened.
uint64_t current_song_count(const std::string& root) {
  auto directory = index::read_current_pointer(root);
  if (!directory || *directory == root) return 0;
  auto current = index::open_index(root);
  return current ? (*current)->songs.size() : 0;
}

// One build, publication and prune under the writer lock.
index::Done sweep(const std::vector<std::string>& roots, const std::string& out) {
  std::optional<std::string> staging;
  auto failed = [&](const Error& error, bool remove_staging) {
    if (remove_staging && staging) (void)index::remove_tree(*staging);
    return error;
  };
  index::BuildStats stats;
  {
    auto lock = index::acquire_writer_lock(out);
    if (!lock) return failed(lock.take_error(), false);
    auto name = nanoseconds_now();
    if (!name) return failed(name.take_error(), false);
    auto staged = index::begin_staging(*lock, *name);
    if (!staged) return failed(staged.take_error(), false);
    staging = *staged;
    auto built = build_index(roots, *staging);
    if (!built) return failed(built.take_error(), true);
    stats = *built;
    // An empty walk over an unmounted drive must not replace a full index.
    if (stats.tracks == 0) {
      if (const uint64_t kept = current_song_count(out)) {
        return failed(Error{"No songs were found in the media folders; the current index of " +
                            std::to_string(kept) + " songs is kept"},
                      true);
      }
    }
    print_progress(95, stats.tracks, stats.tracks, "Replacing saved library cache");
    auto published = index::publish_generation(*lock, *staging, *name);
    if (!published) return failed(published.take_error(), true);
    print_progress(97, stats.tracks, stats.tracks, "Removing previous cache files");
    if (!index::prune_generations(*lock)) {
      emit(stderr, "kolo-indexer: published cache; obsolete-cache cleanup deferred\n");
    }
  }  // the lock is released before the result line
  emit(stdout, updated_line(stats));
  emit(stderr, published_note(stats));
  return index::done();
}

index::Done sweep_reported(const std::vector<std::string>& roots, const std::string& out) {
  auto result = sweep(roots, out);
  if (!result) {
    emit(stdout, "FAILED\n");
    emit(stderr, "kolo-indexer: index sweep failed: " + result.error() + "\n");
  }
  return result;
}

index::Done sweep_command(const Options& options, bool forever) {
  const auto roots = options.all("--media-root");
  auto out = options.required("--out");
  KOLO_TRY(out);
  const uint64_t interval = std::max<uint64_t>(options.number("--interval-seconds", UINT64_MAX, 300), 1);
  set_progress_enabled(true);
  if (!forever) return sweep_reported(roots, *out);
  for (;;) {
    const auto start = Clock::now();
    (void)sweep_reported(roots, *out);
    const auto period = std::chrono::seconds(std::min<uint64_t>(interval, INT32_MAX));
    const auto spent = Clock::now() - start;
    if (spent < period) std::this_thread::sleep_for(period - spent);
  }
}

index::Done search_command(const Options& options) {
  auto where = options.required("--index");
  KOLO_TRY(where);
  auto query = options.required("--query");
  KOLO_TRY(query);
  const auto distance = static_cast<uint32_t>(options.number("--distance", UINT32_MAX, 2));
  const auto load_start = Clock::now();
  if (query->size() > index::kMaxQueryBytes) return index::admission_exceeded();
  auto generation = index::open_index(*where);
  KOLO_TRY(generation);
  SearchReport report;
  report.load_ms = ms_since(load_start);
  report.query = index::normalize_key(*query);
  report.distance = distance;
  const auto search_start = Clock::now();
  auto found = index::search(**generation, *query, distance);
  KOLO_TRY(found);
  std::sort(found->begin(), found->end());
  found->erase(std::unique(found->begin(), found->end()), found->end());
  report.search_ms = ms_since(search_start);
  report.matches = found->size();
  const auto& songs = (*generation)->songs;
  for (size_t i = 0; i < found->size() && i < 25; ++i) {
    const uint32_t ordinal = (*found)[i];
    std::string label = "track #" + std::to_string(ordinal);
    if (ordinal < songs.size()) {
      const index::SongView song = songs[ordinal];
      label = std::string(song.artist) + " - " + std::string(song.title);
    }
    report.results.push_back({ordinal, std::move(label)});
  }
  emit(stdout, search_document(report));
  return index::done();
}

index::Done bench_command(const Options& options) {
  auto root = options.required("--media-root");
  KOLO_TRY(root);
  auto stamp = nanoseconds_now();
  KOLO_TRY(stamp);
  // Made exclusively with a random suffix, so nothing else can sit at the path
  // that the bench removes.
  auto scratch = ScratchDirectory::create(
      (std::filesystem::temp_directory_path() / ("kolo-indexer-bench-" + *stamp + "-")).string());
  KOLO_TRY(scratch);
  const std::string& directory = (*scratch)->path();
  auto stats = build_index({*root}, directory);
  KOLO_TRY(stats);
  auto generation = index::open_index(directory);
  KOLO_TRY(generation);
  struct Case {
    const char* name;
    const char* query;
    uint32_t distance;
  };
  const Case cases[] = {{"typo", "bohemian rapsody", 2},
                        {"reordered", "rhapsody queen", 1},
                        {"prefix", "catalog artist 42 venue standard 4242", 1},
                        {"title_artist", "venue standard 4242 catalog artist 42", 1},
                        {"miss", "zzzz nonexistent karaoke", 2}};
  std::vector<BenchCase> results;
  for (const auto& c : cases) {
    BenchCase r{c.name, index::normalize_key(c.query), c.distance, 0, 0, 0, 0};
    auto start = Clock::now();
    auto prefix = index::count_matches(**generation, r.query, 0, true);
    KOLO_TRY(prefix);
    r.prefix_ms = ms_since(start);
    start = Clock::now();
    auto fuzzy = index::count_matches(**generation, r.query, c.distance, false);
    KOLO_TRY(fuzzy);
    r.fuzzy_ms = ms_since(start);
    r.prefix_matches = *prefix;
    r.fuzzy_matches = *fuzzy;
    results.push_back(std::move(r));
  }
  emit(stdout, bench_document(*stats, results));
  return index::done();
}

index::Done prune_command(const Options& options) {
  auto out = options.required("--out");
  KOLO_TRY(out);
  KOLO_TRY(index::prune_with_lock(*out));
  emit(stdout, "Current media cache retained; obsolete generations removed\n");
  return index::done();
}

}  // namespace

std::string failure_line(const std::string& message) {
  std::string line = "Error: \"";
  for (char c : message) {
    if (c == '"' || c == '\\') line.push_back('\\');
    line.push_back(c);
  }
  line.append("\"\n");
  return line;
}

int run_command_line(const std::vector<std::string>& args) {
  reset_stdout_state();
  const std::string command = args.size() >= 2 ? args[1] : std::string();
  const Options options(args);
  std::optional<index::Done> result;
  if (command == "build") result = build_command(options);
  else if (command == "rebuild") result = sweep_command(options, false);
  else if (command == "watch") result = sweep_command(options, true);
  else if (command == "search") result = search_command(options);
  else if (command == "bench") result = bench_command(options);
  else if (command == "prune-cache") result = prune_command(options);
  if (!result) {
    emit(stderr, kUsage);
    return 2;
  }
  if (!*result) {
    emit(stderr, failure_line(result->error()));
    return 1;
  }
  if (!stdout_written()) {
    emit(stderr, failure_line("Cannot write stdout"));
    return 1;
  }
  return 0;
}

}  // namespace kolo::indexer
