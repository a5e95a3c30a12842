// The tracks a recording plans: every audio input device, then the five
// application sources that keep a silent channel until playback feeds them.
#pragma once

#include <QAudioDevice>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

struct RecordingSource {
  QString id;
  QString label;
  QString kind;  // "deviceInput" or "appAudioSource"
  QAudioDevice device;
  bool deviceInput = false;
  bool captured = false;
};

struct AppRecordingSource {
  QString id;
  QString name;
  QString sourceKind;
};

// Karaoke main mix, the two filler decks, the soundboard and the program mix.
const QList<AppRecordingSource>& appRecordingSources();

// A device input as planned: its identifier, or "device-<n>" without one.
RecordingSource deviceRecordingSource(const QAudioDevice& device, int number);

QList<RecordingSource> recordingSourceList(bool includeDeviceInputs, bool includeAppSources);

// The six keys of a track entry, in take manifests and bundle manifests alike.
QVariantMap recordingTrackRow(const RecordingSource& source, int ordinal);
QJsonObject recordingTrackJson(const RecordingSource& source, int ordinal);

}  // namespace kolo::qtquick
