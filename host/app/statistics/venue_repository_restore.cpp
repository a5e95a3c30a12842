#include "statistics/venue_repository_restore.h"

#include <QHash>
#include <QJsonArray>

namespace kolo::statistics {
namespace {

QByteArray utf8(const QJsonObject& object, const char* member) {
  return object.value(QLatin1String(member)).toString().toUtf8();
}

qint32 integer(const QJsonObject& object, const char* member) {
  return static_cast<qint32>(object.value(QLatin1String(member)).toInteger());
}

// Objects of an array member; anything else is skipped.
template <typename Visit>
void forEachObject(const QJsonObject& repository, const char* member, Visit visit) {
  for (const QJsonValue& item : repository.value(QLatin1String(member)).toArray())
    if (item.isObject()) visit(item.toObject());
}

}  // namespace

VenueRestoreCounts restoreVenueRepository(kolo_core* core, const QJsonObject& repository,
                                          qint32 selectedSingerId) {
  VenueRestoreCounts counts;
  if (!core) return counts;
  kolo_core_reset_event(core);

  QHash<qint32, qint32> ids;
  forEachObject(repository, "singers", [&](const QJsonObject& singer) {
    const QByteArray name = singer.value(QStringLiteral("name")).toString().trimmed().toUtf8();
    if (name.isEmpty()) return;
    const qint32 added = kolo_core_add_singer(core, name.constData());
    if (added <= 0) return;
    ids.insert(integer(singer, "id"), added);
    ++counts.singers;
  });
  const auto mapped = [&](const QJsonObject& object) { return ids.value(integer(object, "singerId"), 0); };

  forEachObject(repository, "queue", [&](const QJsonObject& entry) {
    const qint32 singer = mapped(entry);
    const qint32 song = integer(entry, "songId");
    if (singer > 0 && song > 0 && kolo_core_enqueue_for_singer(core, song, singer) > 0) ++counts.queueEntries;
  });

  const QJsonObject current = repository.value(QStringLiteral("current")).toObject();
  const qint32 currentSinger = mapped(current);
  const qint32 currentSong = integer(current, "songId");
  if (currentSinger > 0 && currentSong >= 1)
    counts.currentRestored = kolo_core_restore_current(core, currentSong, currentSinger) != 0;

  forEachObject(repository, "history", [&](const QJsonObject& entry) {
    const qint32 singer = mapped(entry);
    if (singer <= 0) return;
    const QByteArray singerName = utf8(entry, "singer");
    const double playedAt = entry.value(QStringLiteral("playedAt")).toDouble();
    const QByteArray path = utf8(entry, "path");
    const int restored =
        path.isEmpty()
            ? kolo_core_restore_history_entry(core, integer(entry, "songId"), singer, singerName.constData(), playedAt)
            : kolo_core_append_history_entry(core, path.constData(), utf8(entry, "title").constData(),
                                             utf8(entry, "artist").constData(), singer, singerName.constData(),
                                             playedAt);
    if (restored != 0) ++counts.historyEntries;
  });

  counts.mappedSingerId = ids.value(selectedSingerId, 0);
  return counts;
}

}  // namespace kolo::statistics
