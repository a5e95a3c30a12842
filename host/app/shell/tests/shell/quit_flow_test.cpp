// The application object on a real operator state and operator window: quit
// requests go through the window's confirmation, and only an accepted quit
// ends the loop after the operator state has shut down.
#include "shell/kolo_qt_quick_app.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QQmlContext>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using kolo::qtquick::KoloQtQuickApp;
using kolo::qtquick::playbackCountsAsPlaying;

QObject* quitConfirmation(KoloQtQuickApp& app) {
  return app.rootObject()->findChild<QObject*>(QStringLiteral("quitConfirmation"));
}

TEST(QuitFlow, AQuitRequestAsksTheWindowAndAnAcceptedQuitEndsTheLoopWithZero) {
  KoloQtQuickApp app;
  ASSERT_TRUE(app.load());
  ASSERT_NE(qobject_cast<QQuickWindow*>(app.rootObject()), nullptr);
  QObject* confirmation = quitConfirmation(app);
  ASSERT_NE(confirmation, nullptr);

  // A quit event is consumed and becomes the window's confirmation.
  QTimer::singleShot(0, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
  QTRY_VERIFY_WITH_TIMEOUT(confirmation->property("visible").toBool(), 5000);
  EXPECT_FALSE(app.operatorState()->isShuttingDown());

  QSignalSpy accepted(app.rootObject(), SIGNAL(quitAccepted()));
  int loopStatus = -1;
  QTimer::singleShot(0, [&] { QMetaObject::invokeMethod(confirmation, "accept"); });
  loopStatus = QCoreApplication::exec();
  EXPECT_EQ(loopStatus, 0);
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_TRUE(app.operatorState()->isShuttingDown());
}

TEST(QuitFlow, RejectingTheConfirmationKeepsTheProgramRunning) {
  KoloQtQuickApp app;
  ASSERT_TRUE(app.load());
  QObject* confirmation = quitConfirmation(app);
  QMetaObject::invokeMethod(app.rootObject(), "requestQuit");
  QTRY_VERIFY_WITH_TIMEOUT(confirmation->property("visible").toBool(), 5000);
  QMetaObject::invokeMethod(confirmation, "reject");
  QTRY_VERIFY_WITH_TIMEOUT(!confirmation->property("visible").toBool(), 5000);
  EXPECT_FALSE(app.operatorState()->isShuttingDown());
}

TEST(QuitFlow, ASecondFinishQuitDoesNotShutDownTwice) {
  KoloQtQuickApp app;
  ASSERT_TRUE(app.load());
  app.finishQuit();
  EXPECT_TRUE(app.operatorState()->isShuttingDown());
  app.finishQuit();  // shutdown runs once; nothing may crash or restart
  EXPECT_TRUE(app.operatorState()->isShuttingDown());
  QCoreApplication::processEvents();
}

TEST(QuitFlow, PlaybackActivityCountsPlayingAndFadingDecks) {
  struct Case {
    const char* karaoke;
    const char* deckA;
    const char* deckB;
    bool playing;
  };
  const Case cases[] = {
      {"playing", "stopped", "stopped", true},  {"paused", "fadingOut", "stopped", true},
      {"stopped", "stopped", "fadingIn", true}, {"paused", "paused", "stopped", false},
      {"Playing", "stopped", "stopped", false}, {"stopped", "playing", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(playbackCountsAsPlaying(c.karaoke, c.deckA, c.deckB), c.playing)
        << c.karaoke << " " << c.deckA << " " << c.deckB;
}

TEST(ContextProperties, SmokeModeFollowsTheDataRootAndTheRealMediaVariable) {
  struct Case {
    const char* dataRoot;  // nullptr: unset
    const char* realMedia;
    bool uiSmokeMode;
  };
  QTemporaryDir dataRoot;
  const QByteArray root = dataRoot.path().toUtf8();
  const Case cases[] = {{nullptr, nullptr, false}, {"", nullptr, true}, {root.constData(), "1", false}};
  for (const Case& c : cases) {
    if (c.dataRoot) qputenv("KOLO_UI_SMOKE_DATA_ROOT", c.dataRoot); else qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
    if (c.realMedia) qputenv("KOLO_REAL_MEDIA_SMOKE", c.realMedia); else qunsetenv("KOLO_REAL_MEDIA_SMOKE");
    KoloQtQuickApp app;
    ASSERT_TRUE(app.load());
    EXPECT_EQ(app.engine()->rootContext()->contextProperty("uiSmokeMode").toBool(), c.uiSmokeMode);
  }
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  qunsetenv("KOLO_REAL_MEDIA_SMOKE");
}

}  // namespace
