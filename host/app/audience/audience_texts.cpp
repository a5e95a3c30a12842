#include "audience/audience_texts.h"

#include <QStringList>

namespace kolo::qtquick {
namespace {

const QString kSeparator = QStringLiteral("  |  ");

}  // namespace

QString audienceReadyText(const QString& title, const QString& singers) {
  if (title.isEmpty()) return QStringLiteral("Ready for the next singer");
  return singers.isEmpty() ? title : title + QStringLiteral(" - ") + singers;
}

QString upNextLine(const QString& singer, const QString& title) {
  return QStringLiteral("Up next: %1 - %2")
      .arg(singer.isEmpty() ? QStringLiteral("Singer") : singer, title.isEmpty() ? QStringLiteral("Untitled") : title);
}

QString composeAudienceMarqueeText(const QString& playbackStatus, const QString& currentPath, const QString& singers,
                                   const QString& currentTitle, const QList<MarqueeQueueEntry>& entries,
                                   int nextSingerId, int limit) {
  QString lead = QStringLiteral("Welcome");
  if (!currentPath.isEmpty() && playbackStatus == QLatin1String("playing"))
    lead = QStringLiteral("Now singing: %1 - %2").arg(singers, currentTitle);
  else if (!currentPath.isEmpty() && playbackStatus == QLatin1String("paused"))
    lead = QStringLiteral("Paused: %1 - %2").arg(singers, currentTitle);

  QStringList taken;
  const auto take = [&](const MarqueeQueueEntry& e) { taken.append(QStringLiteral("%1: %2").arg(e.performers, e.title)); };
  qsizetype first = -1;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (entries[i].singerId == nextSingerId) {
      first = i;
      break;
    }
  }
  if (first >= 0 && limit > 0) take(entries[first]);
  for (qsizetype i = 0; i < entries.size() && taken.size() < limit; ++i) {
    if (i != first) take(entries[i]);
  }
  const QString upNext = taken.isEmpty() ? QStringLiteral("Up next: add singers to the queue")
                                         : QStringLiteral("Up next: ") + taken.join(kSeparator);
  return lead + kSeparator + upNext;
}

}  // namespace kolo::qtquick
