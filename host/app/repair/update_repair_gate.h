// The start-up gate for an interrupted update: while the updater's repair
// record lies beside the event recovery file, no show may open.
#pragma once

#include <QString>

namespace kolo::qtquick {

// True when a repair is pending, with the sentence the repair window shows in
// `message`. Any record it cannot read or understand still blocks. Never
// changes the record.
bool runUpdateRepairGate(const QString& eventDataFolder, QString* message);

// The screenshot path of the repair window's self-check: the trimmed
// KOLO_UPDATE_REPAIR_SMOKE_PATH in an isolated run (KOLO_UI_SMOKE_DATA_ROOT
// set and not empty), else empty.
QString repairWindowSelfCheckPath();

}  // namespace kolo::qtquick
