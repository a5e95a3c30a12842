#include "audio/audio_output_options.h"

#include <QVariantMap>

namespace kolo::qtquick {

namespace {

QVariantMap row(const QString& id, const QString& title, const QString& detail, bool isDefault, bool connected,
                bool selected) {
  return {{QStringLiteral("id"), id},         {QStringLiteral("title"), title},
          {QStringLiteral("detail"), detail}, {QStringLiteral("default"), isDefault},
          {QStringLiteral("connected"), connected}, {QStringLiteral("selected"), selected}};
}

}  // namespace

AudioOutputDescriptor describeAudioOutput(const QAudioDevice& device) {
  return {device.id(), device.description(), device.minimumSampleRate(), device.maximumSampleRate(),
          device.minimumChannelCount(), device.maximumChannelCount()};
}

AudioOutputOptions buildAudioOutputOptions(const QString& savedId, const QList<AudioOutputDescriptor>& devices,
                                           const std::optional<AudioOutputDescriptor>& systemDefault) {
  AudioOutputOptions out;
  out.id = savedId.trimmed();
  out.name = QStringLiteral("System Default");
  const QByteArray wanted = out.id.toUtf8();
  out.rows.append(row(QString(), QStringLiteral("System Default"),
                      systemDefault ? QStringLiteral("Current: %1").arg(systemDefault->description)
                                    : QStringLiteral("No default output detected"),
                      true, systemDefault.has_value(), out.id.isEmpty()));
  bool matched = false;
  for (const AudioOutputDescriptor& device : devices) {
    const bool isDefault = systemDefault && device.id == systemDefault->id;
    const bool selected = !out.id.isEmpty() && device.id == wanted;
    matched = matched || selected;
    const QString detail = QStringLiteral("%1-%2 Hz, %3-%4 channels%5")
                               .arg(device.minimumSampleRate)
                               .arg(device.maximumSampleRate)
                               .arg(device.minimumChannelCount)
                               .arg(device.maximumChannelCount)
                               .arg(isDefault ? QStringLiteral("; OS default") : QString());
    out.rows.append(row(QString::fromUtf8(device.id),
                        device.description.isEmpty() ? QStringLiteral("Audio Output") : device.description, detail,
                        isDefault, true, selected));
  }
  if (!out.id.isEmpty() && !matched) {
    out.rows.append(row(out.id, QStringLiteral("Saved output unavailable"),
                        QStringLiteral("Reconnect the device or choose System Default."), false, false, true));
  }
  for (const QVariant& entry : out.rows) {
    const QVariantMap map = entry.toMap();
    if (map.value(QStringLiteral("selected")).toBool()) {
      const QString title = map.value(QStringLiteral("title")).toString();
      if (!title.isEmpty()) out.name = title;
      break;
    }
  }
  return out;
}

AudioOutputChange audioOutputChangeMessage(const QString& currentId, const QString& requestedId,
                                           const QString& currentName) {
  AudioOutputChange change;
  change.id = requestedId.trimmed();
  change.changed = change.id != currentId;
  change.message = change.id.isEmpty() ? QStringLiteral("Audio output follows System Default")
                                       : QStringLiteral("Audio output set to %1").arg(currentName);
  return change;
}

}  // namespace kolo::qtquick
