// The hardware snapshot {"audio", "video", "windows"}: what the program can
// see of the machine, listed afresh on every call. Taken at start-up, in the
// capability report, by the operator state's diagnostics tick and the dump.
// It opens no audio stream, camera or graphics device.
#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "diagnostics/display_paths.h"

class QAudioDevice;

// Runs on the GUI thread; every part degrades on its own, nothing escapes.
QJsonObject captureHardwareInventory();

// {"id", "name", "default", sample rate and channel ranges} of one device.
QJsonObject audioDeviceJson(const QAudioDevice& device, bool isDefault);

// The "windows" section (the platform section, named as on every system):
// display paths, adapters, device signals and the system object.
QJsonObject windowsInventory(const QJsonArray& outputs, const QJsonArray& inputs,
                             const QString& sysfsRoot = kSysfsRoot);
