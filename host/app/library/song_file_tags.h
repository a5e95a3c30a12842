// The MP3 tag editor's file handling: which files are MP3s, reading a file's
// ID3 fields through the tag library, and replacing its tag while the audio
// is copied unchanged.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

struct SongFileTags {
  QVariantMap fields;
  qint64 audioOffset = 0;
  bool loaded = false;
};

struct Id3TagReply {
  QJsonObject reply;
  QByteArray tagBytes;
};

bool isMp3File(const QString& path);
// A local file URL becomes its path; anything else is returned trimmed.
QString localPathFromText(const QString& text);
// The tag at the device's position, with an optional edit request applied.
Id3TagReply readId3TagReply(QFileDevice& file, const QByteArray* editRequest);
SongFileTags readSongFileTags(const QString& path);
bool saveSongFileTags(const QString& path, const QVariantMap& fields, QString* errorText);
// 0 JSON, 1 GCF, 2 the shorter; empty when the conversion fails.
QByteArray convertStructuredDocument(const QByteArray& document, int format);

}  // namespace kolo::qtquick
