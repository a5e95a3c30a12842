// Byte builders of MP4 atoms for the atom map and chapter track tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtEndian>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QVariant& value, std::ostream* out) { *out << value.toString().toStdString(); }
inline void PrintTo(const QString& value, std::ostream* out) { *out << value.toStdString(); }
QT_END_NAMESPACE

namespace sonmill::testing {

inline QByteArray be32(quint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

inline QByteArray be64(quint64 value) {
  QByteArray bytes(8, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

inline QByteArray atom(const QByteArray& type, const QByteArray& payload) {
  return be32(payload.size() + 8) + type + payload;
}

// A Nero chapter list of version 0.
inline QByteArray chpl(const QList<QPair<quint64, QByteArray>>& chapters) {
  QByteArray payload = QByteArray(4, '\0') + char(chapters.size());
  for (const auto& [start, title] : chapters) payload += be64(start) + char(title.size()) + title;
  return atom("chpl", payload);
}

inline QByteArray chapRef(const QList<quint32>& ids) {
  QByteArray payload;
  for (quint32 id : ids) payload += be32(id);
  return atom("tref", atom("chap", payload));
}

}  // namespace sonmill::testing
