#include "multitrack/recording_source.h"

#include <QMediaDevices>

namespace kolo::qtquick {

const QList<AppRecordingSource>& appRecordingSources() {
  static const QList<AppRecordingSource> sources{
      {QStringLiteral("karaoke-main"), QStringLiteral("Karaoke main mix"), QStringLiteral("processedKaraoke")},
      {QStringLiteral("filler-deck-a"), QStringLiteral("Filler deck A"), QStringLiteral("backgroundMusicDeck")},
      {QStringLiteral("filler-deck-b"), QStringLiteral("Filler deck B"), QStringLiteral("backgroundMusicDeck")},
      {QStringLiteral("soundboard"), QStringLiteral("Soundboard"), QStringLiteral("soundEffects")},
      {QStringLiteral("program-mix"), QStringLiteral("Program mix"), QStringLiteral("mixedProgramOutput")},
  };
  return sources;
}

RecordingSource deviceRecordingSource(const QAudioDevice& device, int number) {
  RecordingSource source;
  source.id = QString::fromUtf8(device.id());
  if (source.id.isEmpty()) source.id = QStringLiteral("device-%1").arg(number);
  source.label = device.description();
  if (source.label.isEmpty()) source.label = QStringLiteral("Audio input %1").arg(number + 1);
  source.kind = QStringLiteral("deviceInput");
  source.device = device;
  source.deviceInput = true;
  return source;
}

QList<RecordingSource> recordingSourceList(bool includeDeviceInputs, bool includeAppSources) {
  QList<RecordingSource> sources;
  if (includeDeviceInputs) {
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (int n = 0; n < inputs.size(); ++n) sources.append(deviceRecordingSource(inputs[n], n));
  }
  if (includeAppSources) {
    for (const AppRecordingSource& app : appRecordingSources())
      sources.append({app.id, app.name, QStringLiteral("appAudioSource"), QAudioDevice(), false, false});
  }
  return sources;
}

QVariantMap recordingTrackRow(const RecordingSource& source, int ordinal) {
  return {{QStringLiteral("ordinal"), ordinal},
          {QStringLiteral("id"), source.id},
          {QStringLiteral("name"), source.label},
          {QStringLiteral("kind"), source.kind},
          {QStringLiteral("deviceInput"), source.deviceInput},
          {QStringLiteral("captured"), source.captured}};
}

QJsonObject recordingTrackJson(const RecordingSource& source, int ordinal) {
  return QJsonObject::fromVariantMap(recordingTrackRow(source, ordinal));
}

}  // namespace kolo::qtquick
