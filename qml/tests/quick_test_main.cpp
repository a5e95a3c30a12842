// Qt Quick Test entry: every test file's engine gets the recording fakes.
#include "support/test_context.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Kolo_LyricsPlugin)

class KoloQmlSetup : public QObject {
  Q_OBJECT

 public slots:
  // The players assume the ffmpeg media backend, as the program picks it.
  void applicationAvailable() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Windows that keep settings (Qt.labs.settings) need an organisation,
    // as the program sets one; each test's store lies in its artifacts.
    QCoreApplication::setOrganizationName(QStringLiteral("Kolo"));
  }
  void qmlEngineAvailable(QQmlEngine* engine) { kolo::qmltest::installTestContext(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(kolo_qml, KoloQmlSetup)

#include "quick_test_main.moc"
