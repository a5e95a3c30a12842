#include "records/remote_records.h"

#include <QtGlobal>

namespace kolo::records {

RemoteSearchResult remoteSearchResult(qint32 songId, const QString& title, const QString& artist,
                                      const QString& mediaPath, const QString& format) {
  const QString fileName = mediaPath.mid(mediaPath.lastIndexOf(QLatin1Char('/')) + 1);
  return {songId, cleanedText(title, kRemoteTextLimit), cleanedText(artist, kRemoteTextLimit),
          cleanedText(fileName, kRemoteTextLimit), cleanedText(format, kRemoteFormatLimit)};
}

bool remoteSearchRuns(const QString& query) { return query.size() >= kRemoteSearchMinimumLength; }

int remoteSearchRowLimit(int requested) { return qBound(1, requested, kRemoteSearchRowLimit); }

}  // namespace kolo::records
