// The recording capability report: what can be recorded on this computer,
// rebuilt from the current device list on every call. The hardware inventory
// embeds it whole as its audio section's "recording".
#pragma once

#include <QAudioDevice>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kolo::qtquick {

QJsonObject deviceTrackCapabilityJson(const QAudioDevice& device, bool isDefault, int ordinal);
QJsonObject appSourceTrackCapabilityJson(const QString& id, const QString& name, const QString& sourceKind, int ordinal);

// The report for a given input list; recordingCapabilitiesJson asks the platform.
QJsonObject recordingCapabilitiesFor(const QList<QAudioDevice>& inputs, const QAudioDevice& defaultInput);

}  // namespace kolo::qtquick

QJsonObject recordingCapabilitiesJson();
