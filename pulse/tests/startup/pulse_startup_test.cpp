#include "startup/pulse_startup.h"

#include "model/pulse_analytics_model.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::pulse {
namespace {

TEST(MigrateIdentityOption, OnlyAWholeCaseSensitiveEntryCounts) {
  const struct {
    QStringList arguments;
    bool expected;
  } cases[] = {
      {{"/usr/bin/Kolo Pulse", "--migrate-calderine-identity"}, true},
      {{"/usr/bin/Kolo Pulse", "--other", "--migrate-calderine-identity"}, true},
      {{"--migrate-calderine-identity"}, true},  // the program path entry is compared too
      {{"/usr/bin/Kolo Pulse", "--MIGRATE-calderine-identity"}, false},
      {{"/usr/bin/Kolo Pulse", "--migrate-calderine-identity=1"}, false},
      {{"/usr/bin/Kolo Pulse", " --migrate-calderine-identity"}, false},
      {{"/usr/bin/Kolo Pulse"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasMigrateIdentityOption(c.arguments), c.expected) << c.arguments.join('|').toStdString();
  const char* argv[] = {"Kolo Pulse", "--migrate-calderine-identity"};
  EXPECT_TRUE(hasMigrateIdentityOption(2, argv));
  EXPECT_FALSE(hasMigrateIdentityOption(1, argv));
}

TEST(WorkerThreadCount, NeverFewerThanTwo) {
  const struct {
    int ideal, expected;
  } cases[] = {{1, 2}, {2, 2}, {3, 3}, {8, 8}, {0, 2}};
  for (const auto& c : cases) EXPECT_EQ(pulseWorkerThreadCount(c.ideal), c.expected) << c.ideal;
}

QStringList& logged() {
  static QStringList lines;
  return lines;
}

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) { logged().append(message); }

TEST(LoadDashboard, RefusesAWindowFileWithoutAQuickWindowRoot) {
  QTemporaryDir folder;
  const struct {
    const char* text;
    bool ownWarning;  // a broken file: the engine reports its own errors
  } cases[] = {{"import QtQuick\nItem {}\n", true}, {"import QtQuick\nItem {\n", false}};
  for (const auto& c : cases) {
    const QString path = folder.filePath("Main.qml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.text);
    file.close();
    PulseAnalyticsModel model;
    QQmlApplicationEngine engine;
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    QQuickWindow* window = loadDashboard(engine, &model, QUrl::fromLocalFile(path));
    qInstallMessageHandler(previous);
    EXPECT_EQ(window, nullptr) << c.text;
    EXPECT_EQ(logged().contains("Kolo Pulse root object is not a QQuickWindow."), c.ownWarning)
        << logged().join('|').toStdString();
  }
}

}  // namespace
}  // namespace kolo::pulse
