// Kolo Pulse: the community dashboard, started detached by the host.
#include "identity/legacy_identity.h"
#include "model/pulse_analytics_model.h"
#include "startup/pulse_startup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <memory>

int main(int argc, char** argv) {
  using namespace kolo::pulse;
  qputenv("QSG_RENDER_LOOP", "threaded");
  QThreadPool::globalInstance()->setMaxThreadCount(pulseWorkerThreadCount(QThread::idealThreadCount()));
  // The migration-only run opens no window, so it needs no display either.
  if (hasMigrateIdentityOption(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QGuiApplication app(argc, argv);
  QGuiApplication::setOrganizationName(QString::fromLatin1(kolo::qtquick::kOrganizationName));
  QGuiApplication::setOrganizationDomain(kolo::qtquick::organizationDomain());
  QGuiApplication::setApplicationName(QStringLiteral("Kolo Pulse"));

  QString error;
  if (!kolo::qtquick::migrateLegacyIdentity(QString(), false, &error)) {
    qCritical("%s", error.toLocal8Bit().constData());
    return 2;
  }
  if (hasMigrateIdentityOption(QGuiApplication::arguments())) {
    qInfo("Calderine identity migration complete.");
    return 0;
  }

  QQuickStyle::setStyle(QStringLiteral("Basic"));
  registerPulseTypes();
  const auto model = std::make_unique<PulseAnalyticsModel>();
  auto engine = std::make_unique<QQmlApplicationEngine>();
  QQuickWindow* window = loadDashboard(*engine, model.get());
  if (!window) return 1;
  QTimer::singleShot(0, window, [window] {
    if (!window->isVisible()) window->show();
    window->raise();
    window->requestActivate();
  });
  return QGuiApplication::exec();  // the engine goes first, then the model
}
