#include "indexer/output.h"

#include "index/text_rules.h"
#include "json/json.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kolo::indexer {

using index::fixed;

namespace {

std::atomic<bool> g_progress{false};
std::atomic<bool> g_stdout_failed{false};


// The one-member-per-line layout of the search and bench documents.
class Document {
 public:
  Document() : text_("{\n") {}
  void member(std::string_view name, const std::string& value) {
    text_.append("  \"").append(name).append("\": ").append(value).append(",\n");
  }
  void array(std::string_view name, const std::vector<std::string>& elements) {
    text_.append("  \"").append(name).append("\": [\n");
    for (size_t i = 0; i < elements.size(); ++i) {
      text_.append("    ").append(elements[i]).append(i + 1 < elements.size() ? ",\n" : "\n");
    }
    text_.append("  ],\n");
  }
  std::string finish() {
    text_.append("  \"ok\": true\n}\n");
    return std::move(text_);
  }

 private:
  std::string text_;
};

// A one-line element: {"a": 1, "b": 2}
std::string element(const std::vector<std::pair<std::string_view, std::string>>& members) {
  std::string out = "{";
  for (size_t i = 0; i < members.size(); ++i) {
    if (i) out.append(", ");
    out.append("\"").append(members[i].first).append("\": ").append(members[i].second);
  }
  out.push_back('}');
  return out;
}

}  // namespace

void set_progress_enabled(bool enabled) { g_progress = enabled; }

void emit(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  const bool flushed = std::fflush(stream) == 0;
  if (stream == stdout && !(written && flushed)) g_stdout_failed = true;
}

void reset_stdout_state() {
  g_stdout_failed = false;
  std::clearerr(stdout);
  // A closed standard stream is filled with /dev/null, so that no file the
  // command opens later takes its number and receives its lines.
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) g_stdout_failed = true;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

bool stdout_written() {
  const bool flushed = std::fflush(stdout) == 0;
  return flushed && !std::ferror(stdout) && !g_stdout_failed;
}

std::string progress_line(uint64_t percent, uint64_t processed, uint64_t total, std::string_view status) {
  std::string line = "PROGRESS\t{\"percent\":";
  line.append(std::to_string(std::min<uint64_t>(percent, 99)))
      .append(",\"processed\":")
      .append(std::to_string(processed))
      .append(",\"total\":")
      .append(std::to_string(total))
      .append(",\"status\":")
      .append(json::quote(status))
      .append("}\n");
  return line;
}

void print_progress(uint64_t percent, uint64_t processed, uint64_t total, std::string_view status) {
  if (g_progress) emit(stdout, progress_line(percent, processed, total, status));
}

std::string updated_line(const BuildStats& s) {
  std::string line = "UPDATED\ttracks=";
  line.append(std::to_string(s.tracks))
      .append("\tkeys=")
      .append(std::to_string(s.keys))
      .append("\tindexBytes=")
      .append(std::to_string(s.index_bytes))
      .append("\tscanMs=")
      .append(fixed(s.scan_ms, 3))
      .append("\tbuildMs=")
      .append(fixed(s.build_ms, 3))
      .append("\n");
  return line;
}

std::string published_note(const BuildStats& s) {
  std::string line = "kolo-indexer: published ";
  line.append(std::to_string(s.tracks))
      .append(" tracks, ")
      .append(std::to_string(s.keys))
      .append(" keys, ")
      .append(std::to_string(s.index_bytes))
      .append(" bytes in ")
      .append(fixed(s.scan_ms + s.build_ms, 3))
      .append(" ms\n");
  return line;
}

std::string build_result_line(const BuildStats& s) {
  std::string line = "{\"name\":\"kolo_indexer_build\",\"tracks\":";
  line.append(std::to_string(s.tracks))
      .append(",\"keys\":")
      .append(std::to_string(s.keys))
      .append(",\"indexBytes\":")
      .append(std::to_string(s.index_bytes))
      .append(",\"scanMs\":")
      .append(fixed(s.scan_ms, 6))
      .append(",\"buildMs\":")
      .append(fixed(s.build_ms, 6))
      .append(",\"ok\":true}\n");
  return line;
}

std::string search_document(const SearchReport& r) {
  Document doc;
  doc.member("name", json::quote("kolo_indexer_search"));
  doc.member("query", json::quote(r.query));
  doc.member("distance", std::to_string(r.distance));
  doc.member("loadMs", fixed(r.load_ms, 6));
  doc.member("searchMs", fixed(r.search_ms, 6));
  doc.member("matches", std::to_string(r.matches));
  std::vector<std::string> rows;
  for (const auto& row : r.results) {
    rows.push_back(element({{"ordinal", std::to_string(row.ordinal)}, {"label", json::quote(row.label)}}));
  }
  doc.array("results", rows);
  return doc.finish();
}

std::string bench_document(const BuildStats& s, const std::vector<BenchCase>& cases) {
  Document doc;
  doc.member("name", json::quote("kolo_indexer_bench"));
  doc.member("tracks", std::to_string(s.tracks));
  doc.member("keys", std::to_string(s.keys));
  doc.member("indexBytes", std::to_string(s.index_bytes));
  doc.member("scanMs", fixed(s.scan_ms, 6));
  doc.member("buildMs", fixed(s.build_ms, 6));
  std::vector<std::string> rows;
  for (const auto& c : cases) {
    rows.push_back(element({{"name", json::quote(c.name)},
                            {"query", json::quote(c.query)},
                            {"distance", std::to_string(c.distance)},
                            {"prefixMatches", std::to_string(c.prefix_matches)},
                            {"fuzzyMatches", std::to_string(c.fuzzy_matches)},
                            {"prefixMs", fixed(c.prefix_ms, 6)},
                            {"fuzzyMs", fixed(c.fuzzy_ms, 6)}}));
  }
  doc.array("queries", rows);
  return doc.finish();
}

}  // namespace kolo::indexer
