// The pure parts of a take's files: the WAV header with its patched sizes and
// the take manifest written beside every take.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariantList>

namespace kolo::qtquick {

// The 44-byte header of 16-bit PCM with both sizes 0.
QByteArray wavTakeHeader(int channels, int sampleRate);

// A RIFF size field: the value, or 0xFFFFFFFF when it does not fit.
quint32 wavSizeField(qint64 value);

struct TakeFacts {
  bool ok = false;
  QString outputPath;
  QString format;
  int sampleRate = 0;
  int channels = 0;
  qint64 framesWritten = 0;
  QVariantList tracks;
  QString error;
};

// framesWritten / sampleRate, 0 below 1 Hz.
double takeDurationSeconds(qint64 frames, int sampleRate);

// UTC with milliseconds and "Z", as the take and bundle manifests hold it.
QString utcTimestampNow();

QJsonObject takeManifestJson(const TakeFacts& facts);

}  // namespace kolo::qtquick
