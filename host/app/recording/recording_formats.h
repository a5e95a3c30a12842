// The output formats the recording settings know, and whether the media
// layer here can encode each. Only "kolo-bundle" and "flac" are recorded.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMediaFormat>
#include <QString>

namespace kolo::qtquick {

struct RecordingFormat {
  QString id;
  QString extension;
  QString container;
  QString audioCodec;
  QMediaFormat::FileFormat fileFormat = QMediaFormat::UnspecifiedFormat;
  QMediaFormat::AudioCodec codec = QMediaFormat::AudioCodec::Unspecified;
  bool lossless = false;
  bool preferred = false;

  bool isSupported() const;
};

QList<RecordingFormat> recordingFormatTable();

// True for the two formats the recorder produces.
bool isActiveRecorderFormat(const QString& id);

QJsonObject formatTargetJson(const RecordingFormat& format);

}  // namespace kolo::qtquick
