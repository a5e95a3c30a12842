// The interface section of the settings store.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

// Fields are named after the operator state property each one backs.
struct InterfaceSettings {
  int applicationFontSize = 15;
  int interfacePanelControlFontSize = 14;
  int interfaceCompactControlFontSize = 14;
  int interfaceControlHeight = 40;
  double interfaceControlWidthScale = 1.2;
  QString operatorWindowOpenMode = QStringLiteral("maximized");
  int dialogScreenIndex = -1;
  QVariantMap startupOpenWindows;
  int settingsPaneIndex = 0;
  QString commandLabelMode = QStringLiteral("both");
  QString toolbarCommandLabelMode = QStringLiteral("both");
  QString singerCommandLabelMode = QStringLiteral("both");
  QString playbackCommandLabelMode = QStringLiteral("both");
  QString fillerCommandLabelMode = QStringLiteral("both");
  QString libraryCommandLabelMode = QStringLiteral("both");
};

// The known start-up window names, each as a boolean; other names dropped.
QVariantMap startupOpenWindowFlags(const QVariantMap& stored);
bool isStartupWindowKey(const QString& key);

InterfaceSettings readInterfaceSettings(const QSettings& store, const InterfaceSettings& current, int screenCount);
void writeInterfaceSettings(QSettings& store, const InterfaceSettings& settings);

}  // namespace kolo::qtquick
