#include "song_index/song_index_reader.h"

#include "host/index_entries.h"

#include <algorithm>

namespace kolo::qtquick {
namespace {

QString rowText(const char* text) { return text == nullptr ? QString() : QString::fromUtf8(text); }

void collectRow(const kolo_index_row* row, void* userData) {
  auto* rows = static_cast<std::vector<SongIndexRow>*>(userData);
  rows->push_back({static_cast<int32_t>(row->ordinal), rowText(row->media_path), rowText(row->cdg_path),
                   rowText(row->artist), rowText(row->title), rowText(row->provider)});
}

}  // namespace

KoloSongIndexReader::~KoloSongIndexReader() { close(); }

void KoloSongIndexReader::close() {
  kolo_index_handle_free(handle_);
  handle_ = nullptr;
  root_.clear();
}

bool KoloSongIndexReader::open(const QString& indexRoot) {
  const QString root = indexRoot.trimmed();
  if (root.isEmpty()) {
    close();
    return false;
  }
  if (handle_ != nullptr && root == root_) return true;
  kolo_index_handle* opened = kolo_index_generation_open(root.toUtf8().constData());
  if (opened == nullptr) return false;  // the older generation stays open
  close();
  handle_ = opened;
  root_ = root;
  return true;
}

std::vector<SongIndexRow> KoloSongIndexReader::search(const QString& query, int distance, int limit) const {
  std::vector<SongIndexRow> rows;
  const QByteArray utf8 = query.toUtf8();
  if (handle_ == nullptr || limit < 1 || static_cast<uint32_t>(limit) > kolo_index_max_rows() ||
      query.contains(QChar(0)) || static_cast<uint32_t>(utf8.size()) > kolo_index_max_query_length())
    return rows;
  rows.reserve(static_cast<size_t>(limit));
  if (kolo_index_search(handle_, utf8.constData(), std::max(distance, 0), static_cast<uint64_t>(limit), &collectRow,
                        &rows) < 0)
    rows.clear();
  return rows;
}

}  // namespace kolo::qtquick
