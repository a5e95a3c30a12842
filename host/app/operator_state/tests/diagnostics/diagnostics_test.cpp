// The diagnostics switches, window, rows, timing metrics, dump and probe as
// the operator window drives them.
#include "operator_state/operator_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void recordTimingSample(const QString& label, double ms) { state_.recordTimingSample(label, ms, {}); }
  void setMediaFolder(const QString& folder) { state_.settings_.mediaFolders.mediaFolder = folder; }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

template <class Condition>
bool processEventsUntil(Condition done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

QString rowLine(const KoloQtQuickOperatorState& state, const QString& name) {
  for (const QString& line : state.diagnosticsRows())
    if (line.startsWith(name + ": ")) return line;
  return {};
}

class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(Diagnostics, SwitchesAndWindowFollowTheDecisions) {
  KoloQtQuickOperatorState& s = *state_;
  EXPECT_EQ(s.performanceProbePhase(), "idle");
  EXPECT_EQ(s.performanceProbeStatus(), "Ready");
  EXPECT_EQ(s.probePayloadLabel(), "100 MiB");
  s.setDiagnosticsEnabled(false);
  QSignalSpy changed(&s, &KoloQtQuickOperatorState::changed);

  const QStringList rowsBefore = s.diagnosticsRows();
  s.showDiagnostics();
  EXPECT_FALSE(s.diagnosticsVisible());
  EXPECT_EQ(s.status(), "Enable diagnostics in Settings before opening diagnostics");
  EXPECT_EQ(s.diagnosticsRows(), rowsBefore) << "a refused show builds no rows";
  EXPECT_EQ(changed.count(), 1);

  s.setDiagnosticsEnabled(true);
  EXPECT_EQ(s.status(), "Diagnostics enabled");
  EXPECT_EQ(s.diagnosticsRows().size(), 33) << "a job queue adds its row";
  EXPECT_EQ(s.diagnosticsStatusRows().size(), 33);
  EXPECT_EQ(QSettings().value("diagnostics/enabled").toBool(), true) << "saved at once";
  s.showDiagnostics();
  EXPECT_TRUE(s.diagnosticsVisible());
  s.setDiagnosticsEnabled(false);
  EXPECT_FALSE(s.diagnosticsVisible()) << "disabling closes the window";

  changed.clear();
  s.setDiagnosticsEnabled(false);
  s.setDiagnosticCrashDumpsEnabled(true);
  EXPECT_EQ(changed.count(), 0) << "an unchanged switch does nothing";
  EXPECT_EQ(s.status(), "Diagnostics disabled");

  s.setDebuggingMode(true);
  EXPECT_TRUE(s.diagnosticsEnabled() && s.diagnosticCrashDumpsEnabled() && s.diagnosticCapabilitiesAtStartup());
  s.setDebuggingMode(false);
  EXPECT_TRUE(s.diagnosticsEnabled() && s.diagnosticCapabilitiesAtStartup());
  EXPECT_EQ(s.status(), "Debugging mode disabled");
}

TEST_F(Diagnostics, TimingSamplesOnlyWhileEnabledAndResetAlwaysReports) {
  KoloQtQuickOperatorState& s = *state_;
  OperatorStateTestAccess access(s);
  // An earlier test's profile may have left diagnostics on.
  s.setDiagnosticsEnabled(false);
  s.resetTimingMetrics();
  access.recordTimingSample("Library.PageQuery", 3);
  EXPECT_TRUE(s.timingRows().isEmpty());
  s.setDiagnosticsEnabled(true);
  access.recordTimingSample("Library.PageQuery", 3);
  access.recordTimingSample("Refresh.PublishedState", 9);
  ASSERT_EQ(s.timingRows().size(), 2);
  EXPECT_EQ(s.timingRows().first().toMap().value("name"), "Refresh.PublishedState");
  s.resetTimingMetrics();
  EXPECT_TRUE(s.timingRows().isEmpty());
  EXPECT_EQ(s.status(), "Timing metrics reset");
  EXPECT_EQ(rowLine(s, "Diagnostics"), "Diagnostics: Enabled (0 timing points)");
}

TEST_F(Diagnostics, DumpLandsInTheLogsFolderWithSecretsRedacted) {
  qputenv("KOLO_TEST_SECRET_TOKEN", "hunter2");
  state_->writeDiagnosticDump();
  qunsetenv("KOLO_TEST_SECRET_TOKEN");
  const QString status = state_->status();
  ASSERT_TRUE(status.startsWith("Diagnostic dump written: kolo-diagnostics-")) << status.toStdString();
  const QString name = status.mid(QStringLiteral("Diagnostic dump written: ").size());
  EXPECT_EQ(QDir(state_->diagnosticsFolder()).absolutePath(), QDir(root_.filePath("logs")).absolutePath());
  QFile file(QDir(state_->diagnosticsFolder()).filePath(name));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject dump = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(dump.value("kind"), "diagnostic-dump");
  EXPECT_EQ(dump.value("environment").toObject().value("KOLO_TEST_SECRET_TOKEN"), "[redacted]");
  EXPECT_TRUE(dump.value("hardware").toObject().contains("audio"));
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

TEST_F(Diagnostics, ProbeRunsOnceAtATimeAndHandsItsTotalToTheTimings) {
  KoloQtQuickOperatorState& s = *state_;
  OperatorStateTestAccess(s).setMediaFolder(root_.path());
  s.setDiagnosticsEnabled(true);
  s.runPerformanceProbe();
  EXPECT_TRUE(s.performanceProbeRunning());
  s.runPerformanceProbe();
  EXPECT_TRUE(s.performanceProbeRunning());
  ASSERT_TRUE(processEventsUntil([&] { return !s.performanceProbeRunning(); }, 120000));
  EXPECT_EQ(s.performanceProbePhase(), "completed") << s.performanceProbeStatus().toStdString();
  EXPECT_EQ(rowLine(s, "Performance Probe"), "Performance Probe: completed (" + s.performanceProbeStatus() + ")");
  bool sampled = false;
  for (const QVariant& row : s.timingRows())
    if (row.toMap().value("name") == "PerformanceProbe.Total") sampled = row.toMap().value("count").toInt() == 1;
  EXPECT_TRUE(sampled);
}

}  // namespace
}  // namespace kolo::qtquick
