// Kolo Pulse's start-up rules, shared by the program and its window tests.
#pragma once

#include <QStringList>

#include <QUrl>

class QQmlApplicationEngine;
class QQuickWindow;

namespace kolo::pulse {

class PulseAnalyticsModel;

inline constexpr char kMigrateIdentityOption[] = "--migrate-calderine-identity";
inline constexpr char kDashboardUrl[] = "qrc:/qt/qml/KoloPulse/qml/Main.qml";

// Whole, case-sensitive match of any entry, the program path included.
bool hasMigrateIdentityOption(const QStringList& arguments);
bool hasMigrateIdentityOption(int argc, const char* const* argv);

// Workers of the global pool: the ideal thread count, never fewer than 2.
int pulseWorkerThreadCount(int idealThreadCount);

// Registers ActivityTerrainContourGeometry and ActivityTerrainGeometry under
// "KoloPulse" 1.0.
void registerPulseTypes();

// Publishes the model as "pulseAnalytics" and loads the dashboard window.
// Null when the window file yields no root object or the first root is not a
// Qt Quick window (logged).
QQuickWindow* loadDashboard(QQmlApplicationEngine& engine, PulseAnalyticsModel* model,
                            const QUrl& window = QUrl(QString::fromLatin1(kDashboardUrl)));

}  // namespace kolo::pulse
