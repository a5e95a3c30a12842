// The rows of the singer management panel: one per account of a venue,
// never with its code.
#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVariantList>

namespace kolo::qtquick {

// Accounts that are objects, sorted by name for the current locale.
QVariantList remoteSingerManagementRows(const QJsonObject& singers, const QSet<QString>& rotationKeys);

struct RemoteSingerRowRef {
  bool found = false;
  QString key;
  QString name;  // the key when the row has no name
};
RemoteSingerRowRef remoteSingerRowAt(const QVariantList& rows, int index);

// Key to {"venueRegular": flag} for every account: what the singer, queue
// and performance rows read.
QVariantMap remoteSingerVenueFlags(const QJsonObject& singers);

}  // namespace kolo::qtquick
