// Settings load and save entry points of the operator state. Stand-ins: the
// settings store and the portable document fill these bodies in.
#include "operator_state/operator_state.h"

#include <QTimer>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::loadOperatorSettings() {}

bool KoloQtQuickOperatorState::loadPortableSettingsAtStartup() { return false; }

bool KoloQtQuickOperatorState::savePortableSettings(bool) { return true; }

void KoloQtQuickOperatorState::reloadPortableSettingsIfChanged() {}

void KoloQtQuickOperatorState::persistSettingsNow() { settingsSaveTimer_->stop(); }

void KoloQtQuickOperatorState::flushPendingEqualizerFileSave() { equalizerFileTimer_->stop(); }

}  // namespace kolo::qtquick
