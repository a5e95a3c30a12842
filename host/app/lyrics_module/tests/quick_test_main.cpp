// Qt Quick Test entry for the "Kolo.Lyrics" module; the static plugin is
// imported so that "import Kolo.Lyrics" resolves from the resources.
#include <QQmlEngine>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Kolo_LyricsPlugin)

class LyricsQmlSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(kolo_lyrics, LyricsQmlSetup)

#include "quick_test_main.moc"
