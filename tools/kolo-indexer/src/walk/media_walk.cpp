#include "walk/media_walk.h"

#include "index/parallel.h"
#include "index/provider_names.h"
#include "index/text_rules.h"
#include "white_space/white_space.h"
#include "indexer/output.h"
#include "media_header/media_header.h"
#include "native/utf8.h"
#include "unicode_fold/unicode_fold.h"
#include "walk/file_access.h"
#include "walk/karaoke_package.h"
#include "walk/provider_tag.h"
#include "walk/ultrastar.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::indexer {

using index::Error;
using index::Result;

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kMaxDepth = 64;
constexpr uint64_t kMaxDirectories = 100000;
constexpr uint64_t kMaxEntries = 1000000;
constexpr size_t kMaxQueued = 99999;
constexpr uint64_t kMaxSongs = 500000;

enum class Kind { Media, Package, UltraStar, None };

Kind kind_of(std::string_view name) {
  const auto extension = index::file_extension(name);
  if (!extension || extension->size() >= 16 || !native::utf8_valid(*extension)) return Kind::None;
  for (const char* e : {"avi", "m4v", "mkv", "mov", "mp4", "webm", "flac", "m4a", "mp3", "ogg", "opus", "wav"}) {
    if (index::ascii_iequals(*extension, e)) return Kind::Media;
  }
  if (index::ascii_iequals(*extension, "zip")) return Kind::Package;
  if (index::ascii_iequals(*extension, "txt")) return Kind::UltraStar;
  return Kind::None;
}

// A failure caused by one entry names that entry after the failure's own text.
Error about(std::string_view path, std::string_view message) {
  return Error{std::string(message) + ": " + index::lossy_utf8(path)};
}

// The checks every path the walk keeps must pass.
index::Done check_entry_path(const std::string& path, std::string_view not_utf8) {
  if (!native::utf8_valid(path)) return about(path, not_utf8);
  if (auto checked = index::check_text_field(path); !checked) return about(path, checked.error());
  return index::done();
}

// CD+G files by (folder, folded stem); none where two files share the key.
using Companions = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

struct Walk {
  Walk(WalkContext& context) : ctx(context), base(70 * context.root_index / context.root_count) {}
  WalkContext& ctx;
  uint64_t base;
  Clock::time_point last_line = Clock::now();
  uint64_t directories = 0;
  uint64_t entries = 0;
  std::deque<std::pair<std::string, unsigned>> queue;
  std::vector<std::string> media;
  Companions companions;

  bool throttle() {
    const auto now = Clock::now();
    if (now - last_line < std::chrono::milliseconds(200)) return false;
    last_line = now;
    return true;
  }
  std::string folder_of() const {
    return std::to_string(ctx.root_index + 1) + " of " + std::to_string(ctx.root_count);
  }
  index::Done reserve(uint64_t bytes) { return index::reserve_bytes(*ctx.budget, bytes); }

  index::Done directory(const std::string& path, unsigned depth) {
    KOLO_TRY(check_entry_path(path, "invalid UTF-8 directory"));
    KOLO_TRY(reserve(2 * path.size() + 80));
    if (queue.size() > kMaxQueued) return index::admission_exceeded();
    queue.emplace_back(path, depth + 1);
    return index::done();
  }

  index::Done accept(const std::string& path) {
    if (ctx.songs_before + media.size() >= kMaxSongs) return index::admission_exceeded();
    KOLO_TRY(check_entry_path(path, "invalid UTF-8 media path"));
    KOLO_TRY(reserve(2 * path.size() + 64));
    media.push_back(path);
    return index::done();
  }

  index::Done maybe_cdg(const std::string& path, std::string_view name) {
    uint64_t size = 0;
    auto fd = open_regular(path, &size);
    if (!fd) return index::done();
    const auto extension = index::file_extension(name);
    bool cdg = extension && index::ascii_iequals(*extension, "cdg");
    if (!cdg && size != 0 && size % 24 == 0) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(size / 24, 300));
      auto packets = read_exact_at(fd->get(), 0, n * 24);
      cdg = packets && looks_like_cdg(*packets);
    }
    if (!cdg) return index::done();
    KOLO_TRY(check_entry_path(path, "invalid UTF-8 CDG path"));
    KOLO_TRY(reserve(4 * path.size() + 256));
    auto key = companion_key(path);
    KOLO_TRY(key);
    auto [it, inserted] = companions.try_emplace({key->directory, key->folded_stem}, path);
    if (!inserted) it->second.reset();  // two CD+G files for one stem: pair with nothing
    return index::done();
  }

  index::Done file(const std::string& path, std::string_view name) {
    bool song = false;
    switch (kind_of(name)) {
      case Kind::Media:
        song = true;
        break;
      case Kind::Package:
        song = !check_karaoke_package(path);
        break;
      case Kind::UltraStar:
        song = ultrastar::read_header(path).has_value();
        break;
      case Kind::None:
        if (auto fd = open_regular(path)) {
          auto head = read_prefix(fd->get(), 4096);
          song = head && (media_header::is_mp4_file_header(*head) || looks_like_mp3(*head));
        }
        break;
    }
    return song ? accept(path) : maybe_cdg(path, name);
  }

  index::Done list(const std::string& path, unsigned depth) {
    index::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) return index::system_error(path, errno);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd.get()), ::closedir);
    if (!dir) return index::system_error(path, errno);
    (void)fd.release();
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(dir.get());
      if (!entry) {
        if (errno != 0) return index::system_error(path, errno);
        return index::done();
      }
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (++entries > kMaxEntries) return Error{"Media folder exceeded the safe entry limit"};
      if (throttle()) {
        print_progress(base + (20 * entries / (entries + 5000)) / ctx.root_count,
                       ctx.songs_before + media.size(), 0,
                       "Scanning folder " + folder_of() + " \xC2\xB7 " + std::to_string(entries) +
                           " entries checked");
      }
      std::string child = path;
      if (child.back() != '/') child += '/';
      child += name;
      unsigned char type = entry->d_type;
      if (type == DT_UNKNOWN) {
        struct stat st {};
        if (::lstat(child.c_str(), &st) != 0) continue;
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
      }
      if (type == DT_DIR) {
        KOLO_TRY(directory(child, depth));
      } else if (type == DT_REG) {
        KOLO_TRY(file(child, name));
      }  // links, FIFOs, sockets and devices are never songs
    }
  }
};

void split_display(std::string_view display, std::string& artist, std::string& title) {
  const size_t dash = display.find(" - ");
  if (dash != std::string_view::npos) {
    const auto before = white_space::trim(display.substr(0, dash));
    const auto after = white_space::trim(display.substr(dash + 3));
    if (!before.empty() && !after.empty()) {
      artist = before;
      title = after;
      return;
    }
  }
  artist.clear();
  title = white_space::trim(display);
}

// One song's texts as the walk reads them, with the bytes it charges.
struct SongRead {
  bool skipped = false;  // an UltraStar text that no longer reads
  uint64_t charge = 0;
  std::optional<Error> failure;
  ScannedSong song;
};

SongRead read_song(const std::string& root, const std::string& path, const Companions& companions) {
  SongRead read;
  ScannedSong& song = read.song;
  std::string stem(index::file_stem(path));
  if (!native::utf8_valid(stem)) stem.clear();
  const auto named = index::code_from_name(stem);
  split_display(named.name, song.artist, song.title);
  song.provider = named.code.value_or("");
  const Kind kind = kind_of(path);
  if (kind == Kind::UltraStar) {
    auto header = ultrastar::read_header(path);
    if (!header) {
      read.skipped = true;
      return read;
    }
    song.title = header->title;
    song.artist = header->artist;
  }
  const ProviderTag tag = read_provider_tag(path);
  if (tag.kind == ProviderTag::Code) song.provider = tag.code;
  if (tag.kind == ProviderTag::Refused) song.provider.clear();
  read.charge = 4 * path.size() + 2 * (song.artist.size() + song.title.size() + song.provider.size());
  auto rel = relative_path(root, path);
  if (!rel) {
    read.failure = rel.take_error();
    return read;
  }
  song.media_rel = std::move(*rel);
  if (kind != Kind::Package && kind != Kind::UltraStar) {
    auto key = companion_key(path);
    if (!key) {
      read.failure = key.take_error();
      return read;
    }
    auto found = companions.find({key->directory, key->folded_stem});
    if (found != companions.end() && found->second) {
      auto cdg = relative_path(root, *found->second);
      if (!cdg) {
        read.failure = cdg.take_error();
        return read;
      }
      song.cdg_rel = std::move(*cdg);
    }
  }
  return read;
}

}  // namespace

Result<std::string> relative_path(std::string_view root, std::string_view path) {
  const auto r = index::path_components(root), p = index::path_components(path);
  if (p.size() < r.size() || !std::equal(r.begin(), r.end(), p.begin())) {
    return Error{"path is not under the media root"};
  }
  std::string out;
  for (size_t i = r.size(); i < p.size(); ++i) {
    if (!out.empty()) out += '/';
    out += p[i];
  }
  return index::lossy_utf8(out);
}

Result<CompanionKey> companion_key(std::string_view path) {
  const size_t slash = path.rfind('/');
  const std::string directory(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
  const std::string_view stem = index::file_stem(path);
  if (!native::utf8_valid(stem)) return Error{"invalid UTF-8 companion name"};
  return CompanionKey{directory, unicode_fold::fold_text(stem)};
}

bool looks_like_mp3(std::span<const uint8_t> b) {
  auto frame_at = [&](size_t p) {
    return b[p] == 0xFF && b[p + 1] >= 0xE0 && (b[p + 1] & 0x06) != 0 && (b[p + 1] & 0x18) != 0x08 &&
           (b[p + 2] >> 4) >= 1 && (b[p + 2] >> 4) <= 14 && (b[p + 2] & 0x0C) != 0x0C;
  };
  if (b.size() < 4) return false;
  if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3' && b[3] != 0xFF && b[4] != 0xFF &&
      b[6] < 0x80 && b[7] < 0x80 && b[8] < 0x80 && b[9] < 0x80) {
    const uint64_t end = 10 + ((uint64_t{b[6]} << 21) | (uint64_t{b[7]} << 14) | (uint64_t{b[8]} << 7) | b[9]);
    if (end >= b.size()) return true;
    if (end + 4 > b.size()) return false;
    return frame_at(end);
  }
  const size_t limit = std::min<size_t>(b.size(), 1028);
  for (size_t p = 0; p + 4 <= limit; ++p) {
    if (frame_at(p)) return true;
  }
  return false;
}

bool looks_like_cdg(std::span<const uint8_t> packets) {
  const size_t n = packets.size() / 24;
  size_t a = 0, b = 0;
  for (size_t i = 0; i < n; ++i) {
    if ((packets[i * 24] & 0x3F) != 9) continue;
    ++a;
    switch (packets[i * 24 + 1] & 0x3F) {
      case 1: case 2: case 6: case 20: case 24: case 30: case 31: case 38: ++b;
    }
  }
  return a >= 1 && b >= 1 && 2 * a >= n && 3 * b >= a;
}

Result<std::vector<ScannedSong>> scan_media_roots(const std::string& root, WalkContext& ctx) {
  Walk walk(ctx);
  walk.queue.emplace_back(root, 0);
  print_progress(walk.base, ctx.songs_before, 0, "Scanning folder " + walk.folder_of() + ": " + root);
  while (!walk.queue.empty()) {
    auto [path, depth] = std::move(walk.queue.front());
    walk.queue.pop_front();
    if (depth > kMaxDepth) return Error{"Media folder nesting exceeded the safe depth limit: " + path};
    if (++walk.directories > kMaxDirectories) return Error{"Media folder exceeded the safe directory limit"};
    KOLO_TRY(walk.list(path, depth));
  }

  index::parallel_sort(walk.media, ctx.workers, [](const std::string& a, const std::string& b) {
    return index::path_less(a, b);
  });
  const uint64_t count = walk.media.size();
  KOLO_TRY(walk.reserve(128 * count));
  const uint64_t read_base = ctx.root_count <= 20 ? walk.base + 20 / ctx.root_count : walk.base;
  const std::string reading = "Reading song metadata \xC2\xB7 folder " + walk.folder_of();
  print_progress(read_base, ctx.songs_before, ctx.songs_before + count, reading);

  // Songs are read on one thread per core into their own slots, then taken in
  // path order, so the result and the first failure do not depend on timing.
  std::vector<SongRead> reads(walk.media.size());
  std::atomic<uint64_t> done{0};
  std::mutex progress;
  index::run_tasks(walk.media.size(), ctx.workers, [&](size_t i) {
    reads[i] = read_song(root, walk.media[i], walk.companions);
    const uint64_t finished = ++done;
    const std::lock_guard<std::mutex> guard(progress);
    if (walk.throttle()) {
      print_progress(read_base + (50 * finished / std::max<uint64_t>(count, 1)) / ctx.root_count,
                     ctx.songs_before + finished, ctx.songs_before + count, reading);
    }
  });
  std::vector<ScannedSong> songs;
  songs.reserve(reads.size());
  for (auto& read : reads) {
    if (read.skipped) continue;
    KOLO_TRY(walk.reserve(read.charge));
    if (read.failure) return *read.failure;
    songs.push_back(std::move(read.song));
  }
  return songs;
}

}  // namespace kolo::indexer
