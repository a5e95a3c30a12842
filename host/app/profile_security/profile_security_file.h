// Reading and writing "profile-security.kolo". The file holds password
// records: it is owner-only, never read through a link or from a FIFO, and
// replaced whole by a rename, so a link at its path is replaced, not followed.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

inline constexpr qint64 kProfileSecurityReadLimit = 1024 * 1024;

struct ProfileSecurityFileRead {
  // Missing also covers a link, a folder or any other non-regular file.
  enum class State { Missing, Unreadable, Read };
  State state = State::Missing;
  QByteArray content;
};

// Reads at most `limit` bytes (more is Unreadable) and narrows a file that
// group or others may read to 0600.
ProfileSecurityFileRead readProfileSecurityFile(const QString& path, qint64 limit = kProfileSecurityReadLimit);

// The one writer of the file: seals a normalised copy of `store` as v2 and
// replaces `path` with it (0600 before the first byte, synced, renamed).
// Missing folders are made 0700. True only when the rename succeeded.
bool writeProfileSecurityEnvelope(const QString& path, const QJsonObject& store,
                                  QJsonDocument::JsonFormat format = QJsonDocument::Indented);

}  // namespace kolo::qtquick
