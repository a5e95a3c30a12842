// Real frame swaps of an animated Qt Quick window: they need a window system,
// so the test runs again under Xvfb with the xcb platform.
#include "frame_pacing/frame_pacing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testing/child_run.h"

namespace {

const QByteArray kAnimatedWindow = R"(
import QtQuick
Window {
  width: 320; height: 240; visible: true; title: "Pacing probe"
  Rectangle {
    width: 40; height: 40; color: "red"
    NumberAnimation on x { from: 0; to: 280; duration: 400; loops: Animation.Infinite }
  }
}
)";

void runEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(AnimatedWindow, RunsUnderAVirtualWindowSystem) {
  QProcessEnvironment xcb;
  xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const ChildRun run = rerunInChild(QStringLiteral("AnimatedWindowInChild.*"), xcb,
                                    {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                                     QStringLiteral("-screen 0 1280x720x24")});
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(AnimatedWindowInChild, PlayingWindowGivesAPacingReport) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  QTemporaryDir dir;
  const QString reportPath = dir.filePath("pacing.json");
  qputenv("KOLO_FRAME_PACING_REPORT", QFile::encodeName(reportPath));

  KoloFramePacing pacing;
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(kAnimatedWindow, QUrl::fromLocalFile(dir.filePath("AnimatedWindow.qml")));
  std::unique_ptr<QObject> root(component.create());
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  ASSERT_NE(window, nullptr) << component.errorString().toStdString();
  pacing.attachWindow(window);
  runEventsFor(200);
  pacing.updateWindowExposure(window);
  pacing.setPlaybackActive(true);
  runEventsFor(1000);
  pacing.setPlaybackActive(false);
  pacing.writeReport();

  QFile file(reportPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonArray windows = QJsonDocument::fromJson(file.readAll()).object()["windows"].toArray();
  ASSERT_EQ(windows.size(), 1);
  const QJsonObject entry = windows[0].toObject();
  EXPECT_EQ(entry["title"], "Pacing probe");
  EXPECT_GT(entry["frames"].toInt(), 10);
  EXPECT_EQ(entry["samples"].toInt(), entry["frames"].toInt() - 1);  // one run
  EXPECT_GT(entry["p50Ms"].toDouble(), 0.0);
  EXPECT_GE(entry["worstGapMs"].toDouble(), entry["p99Ms"].toDouble());
  qunsetenv("KOLO_FRAME_PACING_REPORT");
}

}  // namespace
