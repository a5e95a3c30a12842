#include "index/tracks.h"

#include "index/line_chunks.h"
#include "index/mapped_file.h"
#include "index/parallel.h"
#include "index/provider_names.h"
#include "index/text_rules.h"
#include "native/utf8.h"

#include <atomic>
#include <optional>
#include <utility>

namespace kolo::index {

namespace {

constexpr std::string_view kFiveColumnHeader = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle";

// A path that lexical resolution leaves as it is: absolute, without empty,
// "." or ".." components.
bool already_resolved(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.size() == 1) return true;
  size_t start = 1;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

Result<std::string> resolve_index_path(std::string_view root, std::string_view path) {
  if (path.empty()) return std::string();
  std::string joined;
  if (!path.empty() && path[0] == '/') {
    joined = path;
  } else {
    joined = root;
    joined += '/';
    joined += path;
  }
  if (already_resolved(joined)) {
    if (!kolo::native::utf8_valid(joined)) return Error{"index path is not UTF-8"};
    KOLO_TRY(check_text_field(joined));
    return joined;
  }
  // Only "/" separates components here: a backslash is an ordinary file-name byte.
  const bool absolute = !joined.empty() && joined[0] == '/';
  std::vector<std::string_view> parts;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);
      }
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  if (absolute) out.push_back('/');
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back('/');
    out.append(parts[i]);
  }
  if (out.empty()) out.push_back('.');
  if (!kolo::native::utf8_valid(out)) return Error{"index path is not UTF-8"};
  KOLO_TRY(check_text_field(out));
  return out;
}

std::string escape_field(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string unescape_field(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char next = field[i + 1];
      const char mapped = next == '\\' ? '\\' : next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : 0;
      if (mapped) {
        out.push_back(mapped);
        ++i;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

Result<size_t> escaped_field_len(std::string_view value) {
  if (value.find('\0') != std::string_view::npos) return Error{"index field contains NUL"};
  size_t length = 0;
  for (char c : value) length += (c == '\\' || c == '\t' || c == '\n' || c == '\r') ? 2 : 1;
  if (value.size() > kMaxTextField || length > kMaxTextField) return admission_exceeded();
  return length;
}

namespace {

// The field unescaped into `out`, reusing its storage.
void unescape_into(std::string_view field, std::string& out) {
  if (field.find('\\') == std::string_view::npos) {
    out.assign(field);
  } else {
    out = unescape_field(field);
  }
}

Done resolve_into(std::string_view root, const std::string& path, std::string& out) {
  auto resolved = resolve_index_path(root, path);
  KOLO_TRY(resolved);
  out = std::move(*resolved);
  return done();
}

// The texts of one row as read, kept between rows so that their storage is reused.
struct RowTexts {
  std::string media, cdg, artist, title, provider, media_path, cdg_path;
};

// The bytes of a song's texts that count against the table's limit.
uint64_t counted_texts(const SongView& song) {
  const auto extension = file_extension(song.media_path);
  return song.media_path.size() + song.cdg_path.size() + song.artist.size() + song.title.size() +
         song.provider.size() + (extension ? extension->size() : 0);
}

// Reads the rows of one stretch of the file, whose first row is `first_row`;
// `header` says that the stretch begins with the header line. `add` takes each
// song in turn. Once `read` (shared by stretches read side by side) counts
// more than `side_by_side` bytes of text, the stretch stops before its next
// row and leaves the rest in `rest`, to be read in row order.
template <class Add>
Done read_rows(std::string_view text, size_t max_line, const std::string& media_root, bool header,
               uint64_t first_row, Add&& add, const std::atomic<uint64_t>* read = nullptr,
               uint64_t side_by_side = 0, std::optional<LineChunk>* rest = nullptr) {
  RowTexts row;
  std::vector<std::string_view> fields;
  uint64_t count = first_row;
  auto result = for_each_line(text, max_line, [&](std::string_view line) -> Done {
    if (read && !header && read->load(std::memory_order_relaxed) > side_by_side) {
      *rest = LineChunk{text.substr(static_cast<size_t>(line.data() - text.data())), count + 1};
      return Error{};
    }
    if (header) {
      if (line != kTracksHeader && line != kFiveColumnHeader) {
        return Error{"invalid index track header"};
      }
      header = false;
      return done();
    }
    if (count >= kMaxTracks) return admission_exceeded();
    fields.clear();
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      const std::string_view field = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      KOLO_TRY(check_text_field(field));
      fields.push_back(field);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (fields.size() < 5 || fields.size() > 6) return Error{"invalid index track row"};
    const auto ordinal = parse_unsigned(fields[0], UINT32_MAX);
    if (!ordinal) return Error{std::string(kNumberFault)};
    if (*ordinal != count || fields[1].empty()) {
      return Error{"invalid index track ordinal or media path"};
    }
    unescape_into(fields[1], row.media);
    unescape_into(fields[2], row.cdg);
    unescape_into(fields[3], row.artist);
    unescape_into(fields[4], row.title);
    unescape_into(fields.size() == 6 ? fields[5] : std::string_view(), row.provider);
    for (const std::string* text : {&row.media, &row.cdg, &row.artist, &row.title, &row.provider}) {
      if (!kolo::native::utf8_valid(*text)) return Error{"invalid index track row"};
    }
    KOLO_TRY(resolve_into(media_root, row.media, row.media_path));
    KOLO_TRY(resolve_into(media_root, row.cdg, row.cdg_path));
    std::optional<std::string> code;
    if (fields.size() == 6) {
      code = parse_provider_code(row.provider);
    } else {
      const std::string_view stem = file_stem(row.media_path);
      if (kolo::native::utf8_valid(stem)) code = code_from_name(stem).code;
    }
    const std::string_view provider = code ? std::string_view(*code) : std::string_view();
    KOLO_TRY(add(SongView{row.media_path, row.cdg_path, row.artist, row.title, provider,
                          static_cast<uint32_t>(count)}));
    ++count;
    return done();
  });
  if (!result && rest && *rest) return done();
  return result;
}

// Counts the song's texts against the table's limit and charges them to the budget.
Done admit_song(const SongView& song, uint64_t& text_total, AdmissionBudget* budget) {
  const uint64_t texts = counted_texts(song);
  if (texts > kTracksMaxFile - text_total) return admission_exceeded();
  text_total += texts;
  if (budget) KOLO_TRY(reserve_bytes(*budget, 2 * texts + 400));
  return done();
}

// Text bytes a stretch reads before it tells the others.
constexpr uint64_t kShareEvery = 1 << 20;

Error duplicate_media_path() { return Error{"duplicate normalized media path"}; }

// The songs of one stretch of the file, read on its own thread.
struct SongChunk {
  SongTable songs;  // the rows before the first failure
  std::optional<Error> failure;
  std::optional<LineChunk> rest;  // the rows left when the stretches together read too much
};

}  // namespace

SongView SongTable::operator[](size_t ordinal) const {
  const auto& starts = starts_[ordinal];
  const uint64_t end = ordinal + 1 < starts_.size() ? starts_[ordinal + 1][0] : texts_.size();
  auto text = [&](size_t i) {
    const uint64_t stop = i + 1 < starts.size() ? starts[i + 1] : end;
    return std::string_view(texts_).substr(starts[i], stop - starts[i] - 1);
  };
  return {text(0), text(1), text(2), text(3), text(4), static_cast<uint32_t>(ordinal)};
}

void SongTable::add(const SongView& song) {
  std::array<uint64_t, 5> starts{};
  size_t i = 0;
  for (const std::string_view text : {song.media_path, song.cdg_path, song.artist, song.title, song.provider}) {
    starts[i++] = texts_.size();
    texts_.append(text);
    texts_.push_back('\0');
  }
  starts_.push_back(starts);
}

void SongTable::append(const SongTable& other) {
  const uint64_t base = texts_.size();
  texts_.append(other.texts_);
  for (auto starts : other.starts_) {
    for (auto& start : starts) start += base;
    starts_.push_back(starts);
  }
}

Done parse_tracks(const std::string& path, size_t max_line, uint64_t max_file,
                  TrackReading& reading) {
  auto file = MappedFile::map(path, max_file);
  KOLO_TRY(file);
  const std::string_view text = (*file)->text();
  const bool header = !reading.header_seen;
  if (header && !text.empty()) reading.header_seen = true;
  return read_rows(text, max_line, reading.media_root, header, reading.tracks.size(), [&](const SongView& song) -> Done {
    KOLO_TRY(admit_song(song, reading.text_total, reading.budget));
    if (!reading.media_paths.emplace(song.media_path).second) return duplicate_media_path();
    reading.tracks.push_back({std::string(song.media_path), std::string(song.cdg_path), std::string(song.artist),
                              std::string(song.title), std::string(song.provider), song.ordinal});
    return done();
  });
}

Done read_song_table(std::string_view text, size_t max_line, const std::string& media_root,
                     AdmissionBudget& budget, bool& header_seen, SongTable& songs, uint64_t side_by_side) {
  const size_t workers = core_count();
  const auto lines = split_lines(text, workers);
  std::vector<SongChunk> chunks(lines.size());
  std::atomic<uint64_t> read{0};
  run_tasks(lines.size(), workers, [&](size_t i) {
    auto& chunk = chunks[i];
    uint64_t unshared = 0;  // text counted here, not yet in `read`
    // Line 0 is the header, so line n holds row n - 1.
    auto done_reading = read_rows(
        lines[i].text, max_line, media_root, i == 0, i == 0 ? 0 : lines[i].first_line - 1,
        [&](const SongView& song) -> Done {
          chunk.songs.add(song);
          unshared += counted_texts(song);
          if (unshared >= std::min(kShareEvery, side_by_side)) read.fetch_add(std::exchange(unshared, 0), std::memory_order_relaxed);
          return done();
        },
        &read, side_by_side, &chunk.rest);
    if (!done_reading) chunk.failure = done_reading.take_error();
  });
  header_seen = !text.empty();

  // Limits over the whole table and duplicates, in row order, before the
  // failure a stretch met on its own.
  auto hash = [&](uint32_t i) { return std::hash<std::string_view>{}(songs[i].media_path); };
  auto equal = [&](uint32_t a, uint32_t b) { return songs[a].media_path == songs[b].media_path; };
  std::unordered_set<uint32_t, decltype(hash), decltype(equal)> paths(16, hash, equal);
  uint64_t text_total = 0;
  auto admit = [&](size_t i) -> Done {
    KOLO_TRY(admit_song(songs[i], text_total, &budget));
    if (!paths.insert(static_cast<uint32_t>(i)).second) return duplicate_media_path();
    return done();
  };
  for (auto& chunk : chunks) {
    const size_t first = songs.size();
    songs.append(chunk.songs);
    chunk.songs = SongTable();
    for (size_t i = first; i < songs.size(); ++i) KOLO_TRY(admit(i));
    if (chunk.failure) {
      if (chunk.failure->message == kAdmissionMessage) return admission_exceeded();
      return *chunk.failure;
    }
    if (chunk.rest) {
      // The rest of a stretch that stopped early, read here song by song.
      KOLO_TRY(read_rows(chunk.rest->text, max_line, media_root, false, chunk.rest->first_line - 1,
                         [&](const SongView& song) -> Done {
                           songs.add(song);
                           return admit(songs.size() - 1);
                         }));
    }
  }
  return done();
}

Done write_tracks(const std::string& path, const std::vector<IndexTrack>& tracks) {
  auto writer = BufferedWriter::create(path);
  KOLO_TRY(writer);
  KOLO_TRY(writer->write(kTracksHeader));
  KOLO_TRY(writer->write("\n"));
  std::string row;
  for (const auto& t : tracks) {
    row = std::to_string(t.ordinal);
    for (const std::string* text : {&t.media_path, &t.cdg_path, &t.artist, &t.title, &t.provider}) {
      row += '\t';
      row += escape_field(*text);
    }
    row += '\n';
    KOLO_TRY(writer->write(row));
  }
  return writer->finish();
}

}  // namespace kolo::index
