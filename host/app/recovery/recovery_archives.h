// Recovery archives: frozen copies of the saved session beside the recovery
// files, each also filed for good in the session history by year and month,
// and the scan that lists them as session records.
#pragma once

#include "recovery/recovery_files.h"

#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

inline constexpr int kRecoveryArchiveKeepCount = 50;
inline constexpr qint64 kRecoveryArchiveMaxBytes = 268435456;

// `name` receives the archive's name as soon as it is chosen, also when a
// later step fails. Nothing half-written is ever left under a listed name.
bool writeRecoveryArchive(const EventRecoveryFiles& files, int maxArchives, qint64 maxBytes, QString* name = nullptr);
bool copyArchiveToSessionHistory(const QString& name, const QString& archiveFolder, const QString& historyFolder);
// Oldest "recovery-*" folders first until both limits hold; staging folders are never touched.
void pruneRecoveryArchives(const QString& archivesFolder, int maxArchives, qint64 maxBytes);
qint64 totalFileBytes(const QString& folder);

// Deletes the recovery file, then the backup; stops at the first that stays.
bool removeRecoveryFiles(const EventRecoveryFiles& files);

// True when the files may hold a show worth keeping: a saved event with
// singers, queue, history or a current song, or a file that cannot be read as one.
bool recoveryFilesHoldAShow(const EventRecoveryFiles& files);

// {"rows": session record rows, "paths": their folders}, session history first.
QVariantMap recoveryArchiveRowsJson(const EventRecoveryFiles& files);

}  // namespace kolo::qtquick
