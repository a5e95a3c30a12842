// The open song index generation the quick search asks for fuzzy matches.
// Stand-in: open and search; noticing a moved generation pointer, the
// operation records and their trace come with the index reader's issue.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct kolo_index_handle;

namespace kolo::qtquick {

struct SongIndexRow {
  int32_t ordinal = 0;
  QString mediaPath;
  QString cdgPath;
  QString artist;
  QString title;
  QString provider;
};

class KoloSongIndexReader {
 public:
  KoloSongIndexReader() = default;
  ~KoloSongIndexReader();
  KoloSongIndexReader(const KoloSongIndexReader&) = delete;
  KoloSongIndexReader& operator=(const KoloSongIndexReader&) = delete;

  // True when a generation of `indexRoot` is open afterwards; an empty root closes.
  bool open(const QString& indexRoot);
  std::vector<SongIndexRow> search(const QString& query, int distance, int limit) const;

 private:
  void close();
  kolo_index_handle* handle_ = nullptr;
  QString root_;
};

}  // namespace kolo::qtquick
