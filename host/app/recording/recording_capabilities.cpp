#include "recording/recording_capabilities.h"

#include <QJsonArray>
#include <QMediaDevices>
#include <QSysInfo>

#include "multitrack/recording_source.h"
#include "recording/recording_formats.h"

namespace kolo::qtquick {

QJsonObject deviceTrackCapabilityJson(const QAudioDevice& device, bool isDefault, int ordinal) {
  return {{QStringLiteral("id"), QString::fromUtf8(device.id())},
          {QStringLiteral("name"), device.description()},
          {QStringLiteral("kind"), QStringLiteral("deviceInput")},
          {QStringLiteral("sourceKind"), QStringLiteral("microphoneOrLineInput")},
          {QStringLiteral("default"), isDefault},
          {QStringLiteral("trackOrdinal"), ordinal},
          {QStringLiteral("minimumSampleRate"), device.minimumSampleRate()},
          {QStringLiteral("maximumSampleRate"), device.maximumSampleRate()},
          {QStringLiteral("minimumChannelCount"), device.minimumChannelCount()},
          {QStringLiteral("maximumChannelCount"), device.maximumChannelCount()},
          {QStringLiteral("recordable"), !device.isNull()}};
}

QJsonObject appSourceTrackCapabilityJson(const QString& id, const QString& name, const QString& sourceKind, int ordinal) {
  return {{QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("kind"), QStringLiteral("appAudioSource")},
          {QStringLiteral("sourceKind"), sourceKind},
          {QStringLiteral("trackOrdinal"), ordinal},
          {QStringLiteral("minimumSampleRate"), 44100},
          {QStringLiteral("maximumSampleRate"), 48000},
          {QStringLiteral("minimumChannelCount"), 1},
          {QStringLiteral("maximumChannelCount"), 2},
          {QStringLiteral("recordable"), true},
          {QStringLiteral("foundationOnly"), true}};
}

QJsonObject recordingCapabilitiesFor(const QList<QAudioDevice>& inputs, const QAudioDevice& defaultInput) {
  QJsonArray deviceTracks;
  for (int i = 0; i < inputs.size(); ++i)
    deviceTracks.append(deviceTrackCapabilityJson(inputs[i], inputs[i].id() == defaultInput.id(), i));
  const auto n = static_cast<int>(inputs.size());
  QJsonArray sourceTracks;
  int ordinal = n;
  for (const AppRecordingSource& app : appRecordingSources())
    sourceTracks.append(appSourceTrackCapabilityJson(app.id, app.name, app.sourceKind, ordinal++));
  QJsonArray formatTargets;
  int supported = 0;
  QString preferred;
  for (const RecordingFormat& format : recordingFormatTable()) {
    const QJsonObject target = formatTargetJson(format);
    formatTargets.append(target);
    if (!target.value(QStringLiteral("supported")).toBool()) continue;
    ++supported;
    if (preferred.isEmpty() && format.preferred) preferred = format.id;
  }
  const auto sourceCount = static_cast<int>(appRecordingSources().size());
  return {
      {QStringLiteral("enabled"), false},
      {QStringLiteral("foundationReady"), true},
      {QStringLiteral("activeRecorderFormatId"), QStringLiteral("kolo-bundle")},
      {QStringLiteral("supportedFormatCount"), supported},
      {QStringLiteral("preferredSupportedFormatId"), preferred},
      {QStringLiteral("deviceInputAvailable"), n > 0},
      {QStringLiteral("activeRecorderReady"), true},
      {QStringLiteral("reason"),
       QStringLiteral("Recording bundle storage is available; app-source tracks remain reserved until playback taps "
                      "feed the recorder")},
      {QStringLiteral("platform"), QSysInfo::productType()},
      // The capture goes through Qt's PulseAudio backend; formats through its FFmpeg media layer.
      {QStringLiteral("backend"), QStringLiteral("PulseAudio/FFmpeg")},
      {QStringLiteral("multiTrack"),
       QJsonObject{{QStringLiteral("supported"), true},
                   {QStringLiteral("trackPlan"),
                    QStringLiteral("one track per detected audio input plus one track per app audio source")},
                   {QStringLiteral("deviceTrackCount"), n},
                   {QStringLiteral("sourceTrackCount"), sourceCount},
                   {QStringLiteral("maximumPlannedTracks"), n + sourceCount}}},
      {QStringLiteral("deviceTracks"), deviceTracks},
      {QStringLiteral("sourceTracks"), sourceTracks},
      {QStringLiteral("formatTargets"), formatTargets},
  };
}

}  // namespace kolo::qtquick

QJsonObject recordingCapabilitiesJson() {
  return kolo::qtquick::recordingCapabilitiesFor(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput());
}
