// The three running texts of the audience window, composed from the queue
// and the playback state. Placeholders are filled in one pass, so a title
// holding "%1" is shown as it is.
#pragma once

#include <QList>
#include <QString>

namespace kolo::qtquick {

struct MarqueeQueueEntry {
  int singerId = 0;
  QString performers;
  QString title;
};

QString audienceReadyText(const QString& title, const QString& singers);
// "Up next: %1 - %2" of the first queued entry's singer and title.
QString upNextLine(const QString& singer, const QString& title);
// Only the first row counts; rows carry `singer` and `title`.
template <typename Rows>
QString upNextText(const Rows& rows) {
  if (rows.isEmpty()) return QStringLiteral("No queued songs");
  return upNextLine(rows.first().singer, rows.first().title);
}
// The next performer's first queued entry leads the upcoming list.
QString composeAudienceMarqueeText(const QString& playbackStatus, const QString& currentPath, const QString& singers,
                                   const QString& currentTitle, const QList<MarqueeQueueEntry>& entries,
                                   int nextSingerId, int limit);

}  // namespace kolo::qtquick
