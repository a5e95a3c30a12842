#include "singer_store/remote_singer_rows.h"

#include "singer_store/remote_singer_store.h"

#include <QCollator>
#include <QJsonArray>

#include <algorithm>

namespace kolo::qtquick {

QVariantList remoteSingerManagementRows(const QJsonObject& singers, const QSet<QString>& rotationKeys) {
  QVariantList rows;
  for (auto it = singers.begin(); it != singers.end(); ++it) {
    if (!it->isObject()) continue;
    const QJsonObject account = it->toObject();
    const QJsonValue name = account.value(QStringLiteral("name"));
    QStringList tags;
    for (const QJsonValue& tag : account.value(QStringLiteral("tags")).toArray()) {
      tags.append(tag.toVariant().toString());
    }
    rows.append(QVariantMap{{QStringLiteral("key"), it.key()},
                            {QStringLiteral("name"), name.isString() ? name.toString() : it.key()},
                            {QStringLiteral("hasCode"), KoloRemoteSingerStore::singerHasCode(account)},
                            {QStringLiteral("source"), account.value(QStringLiteral("source")).toString()},
                            {QStringLiteral("venueRegular"), account.value(QStringLiteral("venueRegular")).toBool()},
                            {QStringLiteral("inRotation"), rotationKeys.contains(it.key())},
                            {QStringLiteral("tags"), tags},
                            {QStringLiteral("tagText"), tags.join(QStringLiteral(", "))},
                            {QStringLiteral("createdAt"), account.value(QStringLiteral("createdAt")).toString()},
                            {QStringLiteral("updatedAt"), account.value(QStringLiteral("updatedAt")).toString()}});
  }
  QCollator collator;
  std::stable_sort(rows.begin(), rows.end(), [&collator](const QVariant& a, const QVariant& b) {
    return collator.compare(a.toMap().value(QStringLiteral("name")).toString(),
                            b.toMap().value(QStringLiteral("name")).toString()) < 0;
  });
  return rows;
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
