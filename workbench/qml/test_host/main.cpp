// Qt Quick Test host of the KoloSonmill module. Every QML warning is kept
// for the running case, which fails on any (ReferenceError, TypeError,
// binding loop, load error).
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QtQuickTest>

namespace {

QMutex warningsLock;
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg || type == QtCriticalMsg) {
    const QMutexLocker lock(&warningsLock);
    warnings.append(message);
  }
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

class SonmillTestSupport : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  Q_INVOKABLE QStringList takeWarnings() {
    const QMutexLocker lock(&warningsLock);
    QStringList taken;
    taken.swap(warnings);
    return taken;
  }
};

class SonmillQmlSetup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() { previousHandler = qInstallMessageHandler(keepWarnings); }
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), new SonmillTestSupport(engine));
  }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_sonmill_qml, SonmillQmlSetup)

#include "main.moc"
