// The Space hand tool on a real Quick window: every event passes through the
// application, as in the program.
#include "selfcheck/self_check.h"
#include "shell/timeline_hand_tool.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {

QStringList warnings;

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) warnings.append(message);
}

constexpr char kWindow[] = R"(
import QtQuick
import QtQuick.Controls
Window {
    property bool timelinePanHeld: false
    property bool navigationAllowed: true
    property int workspaceIndex: 0
    property int spacesSeen: 0
    width: 200; height: 200
    Item {
        objectName: "waveform"
        focus: true
        width: 100; height: 100
        Keys.onPressed: function(event) { if (event.key === Qt.Key_Space) spacesSeen++ }
    }
    TextField { objectName: "field"; y: 120 }
}
)";

class HandTool : public ::testing::Test {
 protected:
  void SetUp() override {
    warnings.clear();
    previous = qInstallMessageHandler(recordWarnings);
    engine.loadData(kWindow);
    ASSERT_EQ(engine.rootObjects().size(), 1);
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_TRUE(window);
    tool = std::make_unique<TimelineHandTool>(window, qApp);
    qApp->installEventFilter(tool.get());
    focus("waveform");
  }
  void TearDown() override {
    tool.reset();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
  }

  void focus(const char* name) {
    QQuickItem* item = SelfCheck::findItem(window->contentItem(), name);
    ASSERT_TRUE(item) << name;
    item->forceActiveFocus();
  }
  bool send(QEvent::Type type, bool autoRepeat = false, int key = Qt::Key_Space) {
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "a", autoRepeat);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
  }
  bool held() const { return window->property("timelinePanHeld").toBool(); }
  int spacesSeen() const { return window->property("spacesSeen").toInt(); }

  QtMessageHandler previous = nullptr;
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;
  std::unique_ptr<TimelineHandTool> tool;
};

TEST_F(HandTool, HoldingSpaceHoldsThroughRepeatsAndReleasesOnTheRealRelease) {
  const struct {
    QEvent::Type type;
    bool autoRepeat;
    bool heldAfter;
  } steps[] = {{QEvent::ShortcutOverride, false, false}, {QEvent::KeyPress, false, true},
               {QEvent::KeyRelease, true, true},         {QEvent::KeyPress, true, true},
               {QEvent::KeyRelease, false, false}};
  for (const auto& step : steps) {
    send(step.type, step.autoRepeat);
    EXPECT_EQ(held(), step.heldAfter) << step.type << " repeat " << step.autoRepeat;
  }
  EXPECT_EQ(spacesSeen(), 0) << "a consumed press never reaches the waveform";
}

TEST_F(HandTool, TheToolStandsAsideWhereSpaceMeansSomethingElse) {
  focus("field");
  send(QEvent::KeyPress);
  EXPECT_FALSE(held()) << "text field";
  focus("waveform");
  window->setProperty("workspaceIndex", 1);
  send(QEvent::KeyPress);
  EXPECT_FALSE(held()) << "Meta workspace";
  window->setProperty("workspaceIndex", 0);
  window->setProperty("navigationAllowed", false);
  send(QEvent::KeyPress);
  EXPECT_FALSE(held()) << "a dialog blocks navigation";
  EXPECT_EQ(spacesSeen(), 2);
  window->setProperty("navigationAllowed", true);
  send(QEvent::KeyPress, false, Qt::Key_A);
  EXPECT_FALSE(held()) << "another key";
}

TEST_F(HandTool, LosingTheApplicationOrMovingIntoAFieldEndsTheHold) {
  send(QEvent::KeyPress);
  ASSERT_TRUE(held());
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(held());

  send(QEvent::KeyPress);
  ASSERT_TRUE(held());
  focus("field");
  send(QEvent::KeyRelease);
  EXPECT_FALSE(held());
}

}  // namespace
