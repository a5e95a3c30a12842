#include "startup/host_options.h"

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

HostOptions parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("/usr/bin/kolo_karaoke"));
  return parseHostOptions(arguments, QStringLiteral("/home/kj/show"));
}

TEST(HostOptions, ValueKindsFollowTheTable) {
  const auto options = parse({"--theme-smoke-mode= Dark ", "--command-label-smoke= icons ", "--show-surface= Settings ",
                              "--workflow-smoke=reports/run.json", "--media-smoke-cdg=/abs/../song.cdg",
                              "--media-smoke-singer= Alex "});
  EXPECT_EQ(options.themeSmokeMode, " Dark ");
  EXPECT_EQ(options.commandLabelSmoke, "icons");
  EXPECT_EQ(options.showSurface, "settings");
  EXPECT_EQ(options.workflowSmoke, "/home/kj/show/reports/run.json");
  EXPECT_EQ(options.mediaSmokeCdg, "/abs/../song.cdg");  // absolute already; links unresolved
  EXPECT_EQ(options.mediaSmokeSinger, "Alex");
  EXPECT_EQ(parse({}).commandLabelSmoke, "text");
}

TEST(HostOptions, BoundedIntegersReadNonNumbersAsZeroThenClamp) {
  const struct {
    QString argument;
    int delay;
    int seconds;
  } cases[] = {
      {"--ui-smoke-delay=abc", 250, 10},
      {"--ui-smoke-delay=100000", 15000, 10},
      {"--ui-smoke-delay=600", 600, 10},
      {"--recording-smoke-duration-seconds=0", 1200, 1},
      {"--recording-smoke-duration-seconds=99999", 1200, 3600},
      {"--recording-smoke-duration-seconds=99999999999999999999", 1200, 1},
      {"--recording-smoke-duration-seconds=7", 1200, 7},
      {"--unrelated", 1200, 10},
  };
  for (const auto& c : cases) {
    const auto options = parse({c.argument});
    EXPECT_EQ(options.uiSmokeDelay, c.delay) << c.argument.toStdString();
    EXPECT_EQ(options.recordingSmokeDurationSeconds, c.seconds) << c.argument.toStdString();
  }
}

TEST(HostOptions, FlagsMatchWholeAndLaterValuesWin) {
  const auto options = parse({"--remote-loopbackx", "--show-theme-editor=1", "--ui-smoke=a.png", "--ui-smoke=b.png",
                              "--diagnostics-stdout-only", "--remote-lan", "--remote-loopback"});
  EXPECT_TRUE(options.remoteScopeChanges == (QList<RemoteScope>{RemoteScope::Lan, RemoteScope::Loopback}));
  EXPECT_FALSE(options.showThemeEditor);
  EXPECT_EQ(options.uiSmoke, "/home/kj/show/b.png");
  EXPECT_TRUE(options.traceStdoutOnly);
  EXPECT_FALSE(options.traceStdout);
}

TEST(HostOptions, OptionsOutsideTheScan) {
  const auto options = parse({"--remote-port=abc", "--remote-port=9000", "--inspect-update-repair=rel",
                              "--inspect-update-repair=/second", "--manual-update-test=/a", "--manual-update-test=/b",
                              "--migrate-calderine-identity", "--remote-queue"});
  EXPECT_EQ(options.remotePorts, (QList<int>{0, 9000}));
  EXPECT_TRUE(options.inspectUpdateRepairGiven);
  EXPECT_EQ(options.inspectUpdateRepair, "rel");
  EXPECT_EQ(options.manualUpdateTests, (QStringList{"/a", "/b"}));
  EXPECT_TRUE(options.migrateIdentity && options.remoteQueue);
  EXPECT_FALSE(parse({"--migrate-calderine-identity=1"}).migrateIdentity);
}

TEST(HostOptions, RealMediaRule) {
  const struct {
    QStringList arguments;
    bool selected;
  } cases[] = {
      {{"--media-smoke=r.json"}, true},
      {{"--workflow-scenario=mock-show"}, true},
      {{"--workflow-scenario=lyrics-pacing"}, true},
      {{"--workflow-scenario=audio-cdg-recovery-seed"}, true},
      {{"--workflow-scenario=zip-changed-verify"}, true},
      {{"--workflow-scenario=lyrics-embedded-verify"}, true},
      {{"--workflow-scenario=soundboard-editor"}, true},
      {{"--workflow-scenario=crash-during-play"}, true},
      {{"--workflow-scenario=Mock-show"}, false},
      {{"--workflow-scenario=lyrics-pacing-extra"}, false},
      {{"--workflow-scenario=partners-verify"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(selectsRealMedia(parse(c.arguments)), c.selected) << c.arguments.join(' ').toStdString();
}

TEST(HostOptions, KeepRule) {
  const struct {
    QStringList arguments;
    bool kept;
  } cases[] = {
      {{"--media-smoke-resume-existing"}, true},
      {{"--workflow-scenario=restart-queue"}, true},
      {{"--workflow-scenario=startup-window-verify-main"}, true},
      {{"--workflow-scenario=partners-verify"}, true},
      {{"--workflow-scenario=audio-cdg-recovery-verify"}, true},
      {{"--workflow-scenario=recovery-verify-later"}, false},
      {{"--settings-smoke-expect=Venue"}, true},
      {{"--settings-smoke-expect=Venue", "--settings-smoke-set=Other"}, false},
      {{"--window-mode-smoke=maximized", "--ui-smoke=/r/restart.png"}, true},
      {{"--window-mode-smoke=maximized", "--ui-smoke=/r/restart.final.png"}, false},
      {{"--ui-smoke=/r/restart.png"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(keepsSelfCheckSettings(parse(c.arguments)), c.kept) << c.arguments.join(' ').toStdString();
}

TEST(HostOptions, SettingsRootLiesBesideTheFirstReport) {
  EXPECT_EQ(selfCheckSettingsRoot(parse({"--ui-smoke=/r/ui/shot.png", "--workflow-smoke=/r/wf/report.json"})),
            "/r/wf/.kolo-ui-smoke-settings");
  EXPECT_EQ(selfCheckSettingsRoot(parse({"--update-canary-smoke=/r/c.json"})), "/r/.kolo-ui-smoke-settings");
  EXPECT_EQ(selfCheckSettingsRoot(parse({"--recording-smoke=/r/rec.flac"})), "");
  EXPECT_FALSE(isSelfCheckRun(parse({"--recording-smoke=/r/rec.flac"})));
}

TEST(HostOptions, StartupSurface) {
  qunsetenv("KOLO_UPDATE_TEST_READY_ONLY");
  EXPECT_EQ(startupSurface(parse({})), "main");
  EXPECT_EQ(startupSurface(parse({"--show-theme-editor"})), "theme-editor");
  qputenv("KOLO_UPDATE_TEST_READY_ONLY", "1");
  EXPECT_EQ(startupSurface(parse({})), "updates");
  EXPECT_EQ(startupSurface(parse({"--show-surface=Window-Menu"})), "window-menu");
  qunsetenv("KOLO_UPDATE_TEST_READY_ONLY");
}

}  // namespace
}  // namespace kolo::qtquick
