// Device signals: one device's identity paired with the kind of fix that
// targets it, listed in the inventory's "deviceSignals".
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// "vendorId" and "deviceId" are present only when given (gpu signals).
QJsonObject deviceSignalJson(const QString& category, const QString& hardwareId, const QString& label,
                             const QString& mitigationType, const QString& mitigationNote,
                             std::optional<quint32> vendorId = std::nullopt,
                             std::optional<quint32> deviceId = std::nullopt);

// One signal per device object with a non-empty "id", appended to `target`.
void audioDeviceSignals(QJsonArray& target, const QJsonArray& devices, const QString& category,
                        const QString& note);
// The audio-output signals of `outputs`, then the audio-input signals of `inputs`.
QJsonArray audioSignals(const QJsonArray& outputs, const QJsonArray& inputs);

// One "display" signal per display path row with a monitor device path.
QJsonArray displaySignals(const QJsonArray& paths);

// The "gpu" signal of one adapter row of the adapter walk.
QJsonObject gpuSignal(const QJsonObject& adapterRow);
