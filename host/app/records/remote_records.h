#pragma once
// Records of the singer web page's replies and the texts they carry.
#include "records/cleaned_text.h"

#include <QString>

namespace kolo::records {

inline constexpr int kRemoteTextLimit = 160;
inline constexpr int kRemoteFormatLimit = 16;
inline constexpr int kRemoteSearchMinimumLength = 3;
inline constexpr int kRemoteSearchRowLimit = 250;

struct RemoteSearchResult {
  qint32 songId = 0;
  QString title;
  QString artist;
  QString fileName;
  QString format;
  bool operator==(const RemoteSearchResult&) const = default;
};

struct RemoteSingerEntry {
  qint32 singerId = 0;
  QString name;
};

struct RemoteQueueEntry {
  qint32 entryId = 0;
  qint32 singerId = 0;
  QString singer;
  qint32 songId = 0;
  QString title;
  QString artist;
};

RemoteSearchResult remoteSearchResult(qint32 songId, const QString& title, const QString& artist,
                                      const QString& mediaPath, const QString& format);

// A remote search runs only for a query of at least three characters, with
// the requested row limit held to 1..250.
bool remoteSearchRuns(const QString& query);
int remoteSearchRowLimit(int requested);

}  // namespace kolo::records
