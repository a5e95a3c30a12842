// The shell layout: collapsed panels, start-up windows, the dialog monitor,
// the playback panel's face and raising every window.
#include "operator_state/operator_state.h"

#include "diagnostics/screen_descriptors.h"
#include "settings/interface_settings.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::setKaraokePanelCollapsed(bool collapsed) {
  if (collapsed == settings_.layout.karaokePanelCollapsed) return;
  settings_.layout.karaokePanelCollapsed = collapsed;
  persistShellLayout();
  emit shellLayoutChanged();
}

void KoloQtQuickOperatorState::setUtilityPanelCollapsed(bool collapsed) {
  if (collapsed == settings_.layout.utilityPanelCollapsed) return;
  settings_.layout.utilityPanelCollapsed = collapsed;
  persistShellLayout();
  emit shellLayoutChanged();
}

void KoloQtQuickOperatorState::resetShellLayout() {
  const LayoutSettings defaults;
  settings_.layout.mainSingerColumnFraction = defaults.mainSingerColumnFraction;
  settings_.layout.mainQueueColumnFraction = defaults.mainQueueColumnFraction;
  settings_.layout.karaokePanelCollapsed = false;
  settings_.layout.fillerPanelCollapsed = false;
  settings_.layout.utilityPanelCollapsed = false;
  persistShellLayout();
  status_.status = QStringLiteral("Reset app layout");
  emit shellLayoutChanged();
  emit changed();
}

bool KoloQtQuickOperatorState::startupOpenWindowEnabled(const QString& key) const {
  return isStartupWindowKey(key) && settings_.interfaceSettings.startupOpenWindows.value(key).toBool();
}

void KoloQtQuickOperatorState::setStartupOpenWindow(const QString& key, bool enabled) {
  if (!isStartupWindowKey(key) || startupOpenWindowEnabled(key) == enabled) return;
  settings_.interfaceSettings.startupOpenWindows.insert(key, enabled);
  status_.status = enabled ? QStringLiteral("Startup window enabled") : QStringLiteral("Startup window disabled");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::openStartupWindows() {
  if (startupWindowsOpened_ || profiles_.startupProfileSelectionRequired) return;
  startupWindowsOpened_ = true;
  if (startupOpenWindowEnabled(QStringLiteral("library"))) showLibraryDialog();
  if (startupOpenWindowEnabled(QStringLiteral("music"))) showFillerDialog();
  if (startupOpenWindowEnabled(QStringLiteral("soundboard"))) soundboard_.showDialog();
  if (startupOpenWindowEnabled(QStringLiteral("profiles"))) showProfilesDialog();
  if (startupOpenWindowEnabled(QStringLiteral("remoteQueue"))) showRemoteQueue();
  if (startupOpenWindowEnabled(QStringLiteral("manageSingers"))) showRemoteSingerManagement();
  // The equaliser window is the main window's to open.
}

void KoloQtQuickOperatorState::setDialogScreenIndex(int index) {
  const int screens = static_cast<int>(QGuiApplication::screens().size());
  const int value = screens == 0 ? -1 : std::clamp(index, -1, screens - 1);
  if (value == settings_.interfaceSettings.dialogScreenIndex) return;
  settings_.interfaceSettings.dialogScreenIndex = value;
  status_.status = value < 0 ? QStringLiteral("Dialogs will open automatically")
                             : QStringLiteral("Dialogs will open on monitor %1").arg(value + 1);
  persistSettingsNow();
  emit changed();
}

QStringList KoloQtQuickOperatorState::dialogScreenNames() const {
  return QStringList{QStringLiteral("Auto")} + dialogScreenLabels(collectScreenDescriptors());
}

QVariantList KoloQtQuickOperatorState::dialogScreenRows() const { return screenRows(collectScreenDescriptors()); }

QRect KoloQtQuickOperatorState::dialogScreenRect() const {
  return dialogScreenGeometry(settings_.interfaceSettings.dialogScreenIndex);
}

void KoloQtQuickOperatorState::toggleKaraokePanelMode() {
  if (equalizerVisible_) {
    equalizerVisible_ = false;
    showRemoteRequests();
    return;
  }
  if (remoteRequestsVisible_) {
    remoteRequestsVisible_ = false;
    status_.status = QStringLiteral("Playback lyrics visible");
  } else {
    equalizerVisible_ = true;
    status_.status = QStringLiteral("15 band EQ visible");
  }
  emit changed();
}

void KoloQtQuickOperatorState::bringAllWindowsToFront() {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (!window->isVisible()) continue;
    const Qt::WindowType type = window->type();
    if (type == Qt::Popup || type == Qt::ToolTip) continue;
    if (window->windowStates() & Qt::WindowMinimized) window->showNormal();
    window->raise();
  }
}

void KoloQtQuickOperatorState::showProfilesDialog() {
  profilesDialogVisible_ = true;
  rebuildDJProfileRows();
  status_.status = QStringLiteral("Kolo profiles visible");
  emit changed();
}

void KoloQtQuickOperatorState::hideProfilesDialog() {
  profilesDialogVisible_ = false;
  status_.status = QStringLiteral("Kolo profiles hidden");
  emit changed();
}

}  // namespace kolo::qtquick
