// Where the snapshot's sources live, so a repair can compare them with the
// current destinations.
#pragma once

#include <QByteArray>
#include <QString>

namespace kolo::update_snapshot {

struct UpdateSourceLocations {
  QString eventRecovery;
  QString portableSettings;
  QString profileSecurity;
  QString sessionHistory;
  QString recoveryArchives;
  QString organization;
  QString application;
  int format = 0;  // 0 native store, 1 INI file
  int scope = 0;   // 0 user, 1 system
  QString fileName;
};

inline constexpr qint64 kSnapshotRecordMaxBytes = 16384;

QByteArray sourceLocationsJson(const UpdateSourceLocations& locations);
// The checks a repair relies on; `bytes` is the file as read, at most one
// byte past the limit.
bool checkSourceLocations(const QByteArray& bytes, QString& message);

}  // namespace kolo::update_snapshot
