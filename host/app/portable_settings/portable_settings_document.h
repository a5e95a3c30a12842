// The portable settings document ("kolo.json"): a JSON object of at most
// 1 MiB that the operator may edit by hand while the program runs. Saves
// merge into what is on disk, so keys the program does not know survive.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace kolo::qtquick {

struct PortableSettingsFile {
  QJsonObject document;
  qint64 modifiedMs = -1;
};

// The document when the path is a regular file (not a link) of 1 byte to
// 1 MiB holding a JSON object; nothing otherwise.
std::optional<PortableSettingsFile> readPortableSettingsDocument(const QString& path);

// Milliseconds since the epoch of the file's last change; -1 when absent.
qint64 portableSettingsModifiedMs(const QString& path);

// Paths whose overlay value replaces the stored one whole, even when both are
// objects; "*" matches any key at its level.
const QList<QStringList>& portableReplaceWholePaths();

// A copy of `base` with every member of `overlay` in place; objects merge
// recursively unless the overlay's is empty or its path replaces whole.
QJsonObject mergeJsonObjects(const QJsonObject& base, const QJsonObject& overlay,
                             const QList<QStringList>& replaceWhole = portableReplaceWholePaths());

// The name an unusable document is kept under before it is replaced.
QString invalidPortableSettingsName(const QString& path, const QDateTime& nowUtc);

struct PortableWriteResult {
  bool ok = false;
  qint64 modifiedMs = -1;
};

// Merges `settings` into the document on disk and replaces it atomically;
// a file that already holds the result is left as it is. An unusable document is first kept beside it; when that fails nothing is
// written. On success the file time goes to `writtenModifiedMs` before the
// call returns, so a poll can tell the program's own file from an edit.
// The caller holds the process-wide portable-settings write lock.
PortableWriteResult writePortableSettingsDocument(const QString& path, const QJsonObject& settings,
                                                  std::atomic<qint64>* writtenModifiedMs = nullptr,
                                                  const QDateTime& nowUtc = QDateTime::currentDateTimeUtc());

}  // namespace kolo::qtquick
