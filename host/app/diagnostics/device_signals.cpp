#include "diagnostics/device_signals.h"

namespace {

const QString kAudioMitigation = QStringLiteral("audio-route-or-driver");

}  // namespace

QJsonObject deviceSignalJson(const QString& category, const QString& hardwareId, const QString& label,
                             const QString& mitigationType, const QString& mitigationNote,
                             std::optional<quint32> vendorId, std::optional<quint32> deviceId) {
  QJsonObject signal{{"category", category},
                     {"hardwareId", hardwareId},
                     {"label", label},
                     {"mitigationType", mitigationType},
                     {"mitigationNote", mitigationNote}};
  if (vendorId) signal.insert("vendorId", static_cast<qint64>(*vendorId));
  if (deviceId) signal.insert("deviceId", static_cast<qint64>(*deviceId));
  return signal;
}

void audioDeviceSignals(QJsonArray& target, const QJsonArray& devices, const QString& category,
                        const QString& note) {
  for (const QJsonValue& value : devices) {
    const QJsonObject device = value.toObject();
    const QString id = device.value("id").toString();
    if (id.isEmpty()) continue;
    target.append(deviceSignalJson(category, id, device.value("name").toString(), kAudioMitigation, note));
  }
}

QJsonArray audioSignals(const QJsonArray& outputs, const QJsonArray& inputs) {
  QJsonArray list;
  audioDeviceSignals(list, outputs, QStringLiteral("audio-output"),
                     QStringLiteral("Use endpoint identity and category to target WASAPI/Qt route selection, "
                                    "sample-format fallback, or user-facing device guidance."));
  audioDeviceSignals(list, inputs, QStringLiteral("audio-input"),
                     QStringLiteral("Use endpoint identity and category to target recording capability "
                                    "guidance without opening capture devices from diagnostics."));
  return list;
}

QJsonArray displaySignals(const QJsonArray& paths) {
  QJsonArray list;
  for (const QJsonValue& value : paths) {
    const QJsonObject row = value.toObject();
    const QString devicePath = row.value("monitorDevicePath").toString();
    if (devicePath.isEmpty()) continue;
    list.append(deviceSignalJson(
        QStringLiteral("display"), devicePath, row.value("monitorFriendlyName").toString(),
        QStringLiteral("display-topology-or-fullscreen"),
        QStringLiteral("Use monitor path/category to target audience-window placement, fullscreen, "
                       "refresh-rate, or hot-plug fixes.")));
  }
  return list;
}

QJsonObject gpuSignal(const QJsonObject& adapterRow) {
  const bool software = adapterRow.value("software").toBool();
  return deviceSignalJson(
      QStringLiteral("gpu"), adapterRow.value("hardwareId").toString(),
      adapterRow.value("description").toString(),
      software ? QStringLiteral("graphics-backend") : QStringLiteral("gpu-driver-or-renderer"),
      software ? QStringLiteral("Software adapter detected; prefer renderer fallback and avoid "
                                "hardware-acceleration-specific fixes.")
               : QStringLiteral("Use vendor/device IDs to target graphics driver workarounds, renderer "
                                "fallbacks, or Windows-specific app patches."),
      static_cast<quint32>(adapterRow.value("vendorId").toInteger()),
      static_cast<quint32>(adapterRow.value("deviceId").toInteger()));
}
