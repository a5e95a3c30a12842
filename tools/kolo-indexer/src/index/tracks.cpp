#include "index/tracks.h"

#include "index/line_reader.h"
#include "index/provider_names.h"
#include "index/text_rules.h"
#include "native/utf8.h"

namespace kolo::index {

namespace {
constexpr std::string_view kFiveColumnHeader = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle";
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

Done parse_tracks(const std::string& path, size_t max_line, uint64_t max_file,
                  TrackReading& reading) {
  auto fd = open_admitted_file(path, max_file);
  KOLO_TRY(fd);
  LineReader lines(std::move(*fd), path, max_line, max_file);
  std::vector<std::string_view> fields;
  for (;;) {
    auto more = lines.next();
    KOLO_TRY(more);
    if (!*more) return done();
    const std::string_view line = lines.line();
    if (!reading.header_seen) {
      if (line != kTracksHeader && line != kFiveColumnHeader) {
        return Error{"invalid index track header"};
      }
      reading.header_seen = true;
      continue;
    }
    if (reading.tracks.size() >= kMaxTracks) return admission_exceeded();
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
    if (*ordinal != reading.tracks.size() || fields[1].empty()) {
      return Error{"invalid index track ordinal or media path"};
    }
    IndexTrack track;
    track.ordinal = static_cast<uint32_t>(*ordinal);
    const std::string media = unescape_field(fields[1]);
    const std::string cdg = unescape_field(fields[2]);
    track.artist = unescape_field(fields[3]);
    track.title = unescape_field(fields[4]);
    const std::string provider = fields.size() == 6 ? unescape_field(fields[5]) : std::string();
    for (const std::string* text :
         std::initializer_list<const std::string*>{&media, &cdg, &track.artist, &track.title, &provider}) {
      if (!kolo::native::utf8_valid(*text)) return Error{"invalid index track row"};
    }
    auto media_path = resolve_index_path(reading.media_root, media);
    KOLO_TRY(media_path);
    auto cdg_path = resolve_index_path(reading.media_root, cdg);
    KOLO_TRY(cdg_path);
    track.media_path = std::move(*media_path);
    track.cdg_path = std::move(*cdg_path);
    std::optional<std::string> code;
    if (fields.size() == 6) {
      code = parse_provider_code(provider);
    } else {
      const std::string_view stem = file_stem(track.media_path);
      if (kolo::native::utf8_valid(stem)) code = code_from_name(stem).code;
    }
    track.provider = code.value_or(std::string());
    const auto extension = file_extension(track.media_path);
    const uint64_t texts = track.media_path.size() + track.cdg_path.size() + track.artist.size() +
                           track.title.size() + track.provider.size() +
                           (extension ? extension->size() : 0);
    if (texts > kTracksMaxFile - reading.text_total) return admission_exceeded();
    reading.text_total += texts;
    if (reading.budget) KOLO_TRY(reserve_bytes(*reading.budget, 2 * texts + 400));
    if (!reading.media_paths.insert(track.media_path).second) {
      return Error{"duplicate normalized media path"};
    }
    reading.tracks.push_back(std::move(track));
  }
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
