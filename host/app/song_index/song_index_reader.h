// The open song index generation the quick search asks for fuzzy matches;
// reopened when the generation pointer moves.
#pragma once

#include <QJsonObject>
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

struct IndexOperationRecord {
  uint32_t operation = 0;  // 1 open, 2 search
  uint32_t stage = 0;
  uint32_t outcome = 0;  // 5 refused
  int64_t inspectedEntries = 0;
  int64_t skippedEntries = 0;
};

class KoloSongIndexReader {
 public:
  KoloSongIndexReader() = default;
  ~KoloSongIndexReader();
  KoloSongIndexReader(const KoloSongIndexReader&) = delete;
  KoloSongIndexReader& operator=(const KoloSongIndexReader&) = delete;

  // True when a handle on the current generation of `indexRoot` is open
  // afterwards. A blank root closes; a failed reopen keeps the older handle
  // but returns false.
  bool open(const QString& indexRoot);
  std::vector<SongIndexRow> search(const QString& query, int distance, int limit);
  const IndexOperationRecord& lastOperation() const { return lastOperation_; }

  static QJsonObject indexDiagnosticsJson(const IndexOperationRecord& record);
  // The file's KARAOKE_PROVIDER code (at most 3 characters), or empty.
  static QString mediaProviderCode(const QString& mediaPath);

 private:
  void close();
  void copyLastOperation();

  kolo_index_handle* handle_ = nullptr;
  QString root_;
  QString generationIdentity_;
  IndexOperationRecord lastOperation_;
  bool anomalyTraced_ = false;
};

}  // namespace kolo::qtquick
