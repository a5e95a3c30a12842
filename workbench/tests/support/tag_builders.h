// Small byte builders for tags and containers that ffmpeg does not write.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtEndian>

namespace sonmill::testing {

inline QByteArray le32(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// An APEv2 tag of text items; `withHeader` puts the 32-byte header in front.
inline QByteArray apeTag(const QList<QPair<QByteArray, QByteArray>>& items, bool withHeader = true,
                         quint32 version = 2000) {
  QByteArray body;
  for (const auto& [key, value] : items) body += le32(value.size()) + le32(0) + key + '\0' + value;
  const quint32 size = body.size() + 32;
  const quint32 flags = withHeader ? 0x80000000u : 0u;
  auto frame = [&](quint32 extra) {
    return "APETAGEX" + le32(version) + le32(size) + le32(items.size()) + le32(flags | extra) + QByteArray(8, '\0');
  };
  return (withHeader ? frame(0x20000000u) : QByteArray()) + body + frame(0);
}

// A 128-byte ID3v1 trailer with a title.
inline QByteArray id3v1(const QByteArray& title) {
  QByteArray tag = "TAG" + title.left(30).leftJustified(30, '\0') + QByteArray(95, '\0');
  tag[127] = char(0xFF);
  return tag;
}

}  // namespace sonmill::testing
