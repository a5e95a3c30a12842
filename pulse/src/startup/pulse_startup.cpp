#include "startup/pulse_startup.h"

#include "model/pulse_analytics_model.h"
#include "terrain/activity_terrain_geometry.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <algorithm>

namespace kolo::pulse {

bool hasMigrateIdentityOption(const QStringList& arguments) {
  return arguments.contains(QLatin1String(kMigrateIdentityOption), Qt::CaseSensitive);
}

bool hasMigrateIdentityOption(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return hasMigrateIdentityOption(arguments);
}

int pulseWorkerThreadCount(int idealThreadCount) { return std::max(idealThreadCount, 2); }

void registerPulseTypes() {
  qmlRegisterType<ActivityTerrainContourGeometry>("KoloPulse", 1, 0, "ActivityTerrainContourGeometry");
  qmlRegisterType<ActivityTerrainGeometry>("KoloPulse", 1, 0, "ActivityTerrainGeometry");
}

QQuickWindow* loadDashboard(QQmlApplicationEngine& engine, PulseAnalyticsModel* model, const QUrl& window) {
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.rootContext()->setContextProperty(QStringLiteral("pulseAnalytics"), model);
  engine.load(window);
  if (engine.rootObjects().isEmpty()) return nullptr;  // the engine has printed its errors
  auto* root = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!root) qWarning("Kolo Pulse root object is not a QQuickWindow.");
  return root;
}

}  // namespace kolo::pulse
