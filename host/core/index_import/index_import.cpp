#include "index_import/index_import.h"

#include "karaoke_provider/provider_code.h"
#include "lyrics/lyric_views.h"
#include "media/zip_identity.h"
#include "rejection/admission.h"
#include "rejection/rejection.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_set>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSchema = "kolo.fst-index.v1";

// One fault of the generation: its message, with the refusal already recorded.
struct IndexFault {
  const char* message;
};

void noteImport(uint32_t reason, uint64_t length, uint64_t expected, uint64_t actual) {
  recordCoreRejection(CoreRejection{kRejectIndexImport, reason, 0, length, expected, actual, 0});
}

[[noreturn]] void fail(const char* message) { throw IndexFault{message}; }

[[noreturn]] void failWith(const char* message, uint32_t reason, uint64_t length = 0,
                           uint64_t expected = 0, uint64_t actual = 0) {
  noteImport(reason, length, expected, actual);
  fail(message);
}

bool onlyWhiteSpace(std::string_view text) {
  return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

std::string readMediaRoot(std::string_view manifest, const CoreRejectionCollector& collector) {
  const uint64_t before = collector.rejected;
  std::optional<std::string> root;
  if (const auto token = jsonTokenRanges(manifest, "mediaRoot")) root = decodeJsonString(*token);
  if (!root || root->empty() || root->size() > kIndexMediaRootLimit ||
      root->find('\0') != std::string::npos || onlyWhiteSpace(*root)) {
    if (collector.rejected == before) noteImport(kReasonInvalidContent, 0, 0, 0);
    fail("The index manifest has an invalid mediaRoot");
  }
  return std::move(*root);
}

std::optional<uint64_t> readTrackCount(std::string_view manifest) {
  const auto token = jsonTokenRanges(manifest, "tracks");
  if (!token) return std::nullopt;
  bool digits = !token->empty();
  uint64_t value = 0;
  for (const char c : *token) {
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) {
      value = 0;  // overflowed
      digits = false;
      break;
    }
    value = value * 10 + digit;
  }
  if (!digits || value > kIndexMaxTracks) {
    failWith("The index manifest track count is invalid", kReasonTooLarge, value, kIndexMaxTracks, value);
  }
  return value;
}

// Whether lexical normalisation would leave the path as it is: no empty,
// "." or ".." segment and no trailing separator.
bool alreadyNormal(std::string_view path) {
  if (path.empty() || path.back() == '/') return false;
  size_t start = path.front() == '/' ? 1 : 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// The decoded path joined to the root unless absolute, lexically normalised.
std::string resolvePath(const std::string& root, std::string_view field) {
  std::string decoded = decodeGenerationField(field);
  std::string joined;
  if (!decoded.empty() && decoded.front() == '/') {
    joined = std::move(decoded);
  } else {
    joined.reserve(root.size() + 1 + decoded.size());
    joined = root;
    if (joined.back() != '/') joined += '/';
    joined += decoded;
  }
  if (alreadyNormal(joined)) return joined;
  return fs::path(joined).lexically_normal().string();
}

// On Linux "\\" and ":" are ordinary file-name bytes.
std::string_view fileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The track table line by line through one line buffer; a line keeps its LF.
class TableLines {
 public:
  enum class Read { Line, End, TooLong, Failed };

  explicit TableLines(std::FILE* file) : file_(file) { line_.reserve(kIndexRowLimit + 2); }

  Read next() {
    line_.clear();
    for (;;) {
      if (pos_ == len_) {
        len_ = std::fread(chunk_.data(), 1, chunk_.size(), file_.get());
        pos_ = 0;
        if (len_ == 0) {
          if (std::ferror(file_.get())) return Read::Failed;
          return line_.empty() ? Read::End : Read::Line;
        }
      }
      const char* start = chunk_.data() + pos_;
      const void* lf = std::memchr(start, '\n', len_ - pos_);
      const size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : len_ - pos_;
      if (line_.size() + take > kIndexRowLimit + 2) {
        tooLongBytes_ = line_.size() + take;
        return Read::TooLong;
      }
      line_.append(start, take);
      pos_ += take;
      if (lf) return Read::Line;
    }
  }

  const std::string& line() const { return line_; }
  uint64_t tooLongBytes() const { return tooLongBytes_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::vector<char> chunk_ = std::vector<char>(65536);
  size_t pos_ = 0;
  size_t len_ = 0;
  std::string line_;
  uint64_t tooLongBytes_ = 0;
};

class Stager {
 public:
  Stager(std::string root, uint64_t expectedRows) : root_(std::move(root)) {
    paths_.reserve(expectedRows);
    songs_.reserve(expectedRows);
  }

  void row(std::string_view line, uint64_t ordinal) {
    const auto ranges = trackRowFields(line, ordinal);
    if (!ranges) fail("An index track row is invalid");
    auto field = [&](int i) { return line.substr(ranges->fields[i].offset, ranges->fields[i].length); };

    SongRecord song;
    song.id = static_cast<int32_t>(ordinal + 1);
    song.path = resolvePath(root_, field(1));
    if (song.path.size() > kIndexPathLimit || !paths_.insert(song.path).second) {
      failWith("The index has an oversized or duplicate media path", kReasonInvalidContent);
    }
    if (!field(2).empty()) song.cdgPath = resolvePath(root_, field(2));
    if (song.cdgPath.size() > kIndexPathLimit) {
      failWith("An index CD+G path exceeds its limit", kReasonTooLarge, song.cdgPath.size(),
               kIndexPathLimit, song.cdgPath.size());
    }
    song.artist = decodeGenerationField(field(3));
    song.title = decodeGenerationField(field(4));
    song.format = indexMediaFormat(song.path);
    if (ranges->count == 6) {
      song.karaokeProvider = karaokeProviderCode(decodeGenerationField(field(5)));
    } else {
      std::string_view name = fileNameOf(song.path);
      const size_t dot = name.find_last_of('.');
      if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
      song.karaokeProvider = providerTagOfFileName(name).code;
    }
    if (song.format == "ZIP") song.archiveIdentity = readKaraokeZipIdentityForImport(fs::path(song.path));

    uint64_t bytes = song.cdgPath.size() + song.path.size() + song.title.size() + song.artist.size() +
                     song.format.size() + song.karaokeProvider.size();
    if (song.archiveIdentity) {
      bytes += song.archiveIdentity->audio.name.size() + song.archiveIdentity->graphics.name.size();
    }
    if (!rangeWithin(staged_, bytes, kIndexStagingLimit)) {
      fail("The index's decoded strings exceed their staging limit");
    }
    staged_ += bytes;
    songs_.push_back(std::move(song));
  }

  std::vector<SongRecord> take() { return std::move(songs_); }

 private:
  std::string root_;
  std::unordered_set<std::string> paths_;
  std::vector<SongRecord> songs_;
  uint64_t staged_ = 0;
};

std::vector<SongRecord> readTracks(const fs::path& tablePath, std::string mediaRoot,
                                   std::optional<uint64_t> expectedCount) {
  std::FILE* file = std::fopen(tablePath.c_str(), "rb");
  if (file == nullptr) failWith("The index tracks.tsv is unavailable", kReasonInvalidView);
  TableLines lines(file);
  Stager stager(std::move(mediaRoot), expectedCount.value_or(0));
  bool headerRead = false;
  uint64_t rows = 0;
  uint64_t total = 0;
  for (;;) {
    const CoreRejectionRecordScope record(headerRead ? rows + 1 : 0);
    const auto read = lines.next();
    if (read == TableLines::Read::TooLong || read == TableLines::Read::Failed) {
      const uint64_t bytes = read == TableLines::Read::TooLong ? lines.tooLongBytes() : 0;
      if (bytes > kIndexTableLimit - total) {
        failWith("The index track table exceeds its read limit", kReasonCount, 0, kIndexTableLimit,
                 total + bytes);
      }
      failWith("An index track row is unreadable or too long", kReasonTooLarge, bytes, kIndexRowLimit, bytes);
    }
    if (read == TableLines::Read::End) {
      if (!headerRead) failWith("The index track header is missing", kReasonEmpty, 0, 1, 0);
      if (expectedCount && *expectedCount != rows) {
        failWith("The index manifest track count disagrees", 7, 0, *expectedCount, rows);
      }
      return stager.take();
    }
    std::string_view line = lines.line();
    if (line.size() > kIndexTableLimit - total) {
      failWith("The index track table exceeds its read limit", kReasonCount, 0, kIndexTableLimit,
               total + line.size());
    }
    total += line.size();
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kIndexRowLimit) {
      failWith("An index track row is too long", kReasonTooLarge, line.size(), kIndexRowLimit, line.size());
    }
    if (!headerRead) {
      if (!trackHeaderColumns(line)) fail("The index track header is invalid");
      headerRead = true;
      continue;
    }
    stager.row(line, rows);
    ++rows;
  }
}

StagedIndex stage(std::string_view directory, const CoreRejectionCollector& collector) {
  const fs::path dir{std::string(directory)};
  const auto manifest = readFileBounded(dir / "manifest.json", kIndexManifestLimit);
  if (!manifest) {
    failWith("The index manifest is unavailable or exceeds its read limit", kReasonTooLarge, 0,
             kIndexManifestLimit, 0);
  }
  std::string mediaRoot = readMediaRoot(*manifest, collector);
  if (const auto schema = jsonTokenRanges(*manifest, "schema")) {
    const auto text = decodeJsonString(*schema);
    if (!text || *text != kSchema) failWith("The index manifest schema is invalid", kReasonInvalidContent);
  }
  const auto expected = readTrackCount(*manifest);
  return StagedIndex{readTracks(dir / "tracks.tsv", std::move(mediaRoot), expected), {}};
}

}  // namespace

std::string indexMediaFormat(std::string_view path) {
  const std::string_view name = fileNameOf(path);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string format(name.substr(dot + 1));
  for (char& c : format) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return format;
}

StagedIndex stageIndexGeneration(std::string_view directory, CoreRejectionCollector& collector) {
  const CoreRejectionScope scope(collector);
  try {
    return stage(directory, collector);
  } catch (const IndexFault& fault) {
    return StagedIndex{{}, fault.message};
  } catch (...) {
    noteImport(kReasonInvalidView, 0, 0, 0);
    return StagedIndex{{}, kIndexImportFailed};
  }
}

}  // namespace kolo::core
