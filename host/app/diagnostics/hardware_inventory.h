// The hardware snapshot: {"audio", "video", "windows"}, taken at start-up, in
// the capability report and by the operator state's diagnostics tick.
//
// Stand-in until the full inventory lands: the three sections with the audio
// devices, cameras and screens listed and counted; the display paths, graphics
// adapters, device signals, codec lists, recording report and memory figures
// are left empty.
#pragma once

#include <QJsonObject>

QJsonObject captureHardwareInventory();
