#include "singer_store/remote_singer_rows.h"

#include "singer_store/remote_singer_store.h"

#include <QCollator>
#include <QJsonArray>
#include <QMutex>

#include <algorithm>
#include <vector>

namespace kolo::qtquick {

namespace {

QVariantList buildRows(const QJsonObject& singers, const QSet<QString>& rotationKeys) {
  struct NamedRow {
    QString name;
    QVariantMap row;
  };
  // The names are taken out once, not from each row at every comparison.
  std::vector<NamedRow> named;
  named.reserve(size_t(singers.size()));
  for (auto it = singers.begin(); it != singers.end(); ++it) {
    if (!it->isObject()) continue;
    const QJsonObject account = it->toObject();
    const QJsonValue nameValue = account.value(QStringLiteral("name"));
    const QString name = nameValue.isString() ? nameValue.toString() : it.key();
    QStringList tags;
    for (const QJsonValue& tag : account.value(QStringLiteral("tags")).toArray()) {
      tags.append(tag.toVariant().toString());
    }
    named.push_back({name, QVariantMap{{QStringLiteral("key"), it.key()},
                                       {QStringLiteral("name"), name},
                                       {QStringLiteral("hasCode"), KoloRemoteSingerStore::singerHasCode(account)},
                                       {QStringLiteral("source"), account.value(QStringLiteral("source")).toString()},
                                       {QStringLiteral("venueRegular"), account.value(QStringLiteral("venueRegular")).toBool()},
                                       {QStringLiteral("inRotation"), rotationKeys.contains(it.key())},
                                       {QStringLiteral("tags"), tags},
                                       {QStringLiteral("tagText"), tags.join(QStringLiteral(", "))},
                                       {QStringLiteral("createdAt"), account.value(QStringLiteral("createdAt")).toString()},
                                       {QStringLiteral("updatedAt"), account.value(QStringLiteral("updatedAt")).toString()}}});
  }
  QCollator collator;
  std::stable_sort(named.begin(), named.end(),
                   [&collator](const NamedRow& a, const NamedRow& b) { return collator.compare(a.name, b.name) < 0; });
  QVariantList rows;
  rows.reserve(qsizetype(named.size()));
  for (NamedRow& entry : named) rows.append(std::move(entry.row));
  return rows;
}

struct LastRows {
  QMutex lock;
  bool valid = false;
  QJsonObject singers;
  QSet<QString> rotationKeys;
  QVariantList rows;
};

LastRows& lastRows() {
  static LastRows last;
  return last;
}

}  // namespace

QVariantList remoteSingerManagementRows(const QJsonObject& singers, const QSet<QString>& rotationKeys) {
  // The windows read the rows after every change, nearly always of an
  // unchanged file, whose cached document compares equal at once.
  LastRows& last = lastRows();
  QMutexLocker locker(&last.lock);
  if (last.valid && last.rotationKeys == rotationKeys && last.singers == singers) return last.rows;
  last.rows = buildRows(singers, rotationKeys);
  last.singers = singers;
  last.rotationKeys = rotationKeys;
  last.valid = true;
  return last.rows;
}

RemoteSingerRowRef remoteSingerRowAt(const QVariantList& rows, int index) {
  if (index < 0 || index >= rows.size()) return {};
  const QVariantMap row = rows[index].toMap();
  const QString key = row.value(QStringLiteral("key")).toString();
  const QString name = row.value(QStringLiteral("name")).toString();
  return {!key.isEmpty(), key, name.isEmpty() ? key : name};
}

QVariantMap remoteSingerVenueFlags(const QJsonObject& singers) {
  QVariantMap flags;
  for (auto it = singers.begin(); it != singers.end(); ++it) {
    const bool regular = it->toObject().value(QStringLiteral("venueRegular")).toBool();
    flags.insert(it.key(), QVariantMap{{QStringLiteral("venueRegular"), regular}});
  }
  return flags;
}

}  // namespace kolo::qtquick
