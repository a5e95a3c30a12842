// Appearance, hotkey and profile entry points the frame calls at start-up.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::themeBasePresetValue() const {
  const AppearanceSettings& appearance = settings_.appearance;
  return appearance.skinPreset == QStringLiteral("custom") ? appearance.themeBasePreset : appearance.skinPreset;
}

// Stand-ins until the theme, shortcuts and profiles land.
void KoloQtQuickOperatorState::rebuildHotkeyRows() {}

void KoloQtQuickOperatorState::rebuildDJProfileRows() {}

void KoloQtQuickOperatorState::openStartupWindows() {}

}  // namespace kolo::qtquick
