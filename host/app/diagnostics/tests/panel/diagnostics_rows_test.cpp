#include "diagnostics/diagnostics_rows.h"

#include <QLocale>
#include <QSysInfo>

#include <gtest/gtest.h>

using namespace kolo::diagnostics;

namespace {

class DiagnosticsRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  static DiagnosticsInputs filled() {
    DiagnosticsInputs in;
    in.storagePath = "/media/songs";
    in.storage = {{"path", "/media/songs"}, {"valid", true}, {"available", qint64(1) << 30}, {"total", qint64(3) << 30}};
    in.mediaFolder = "/media/songs";
    in.mediaIndexStatus = "Library ready: 2 songs";
    in.diagnosticsEnabled = true;
    in.timingPoints = 4;
    in.hardware = QJsonObject{
        {"audio", QJsonObject{{"outputCount", 2}, {"inputCount", 1}, {"defaultOutput", "Speakers"},
                              {"decodedSinkFormat", "48000 Hz stereo"}, {"defaultInput", "Mic"}}},
        {"video", QJsonObject{{"displayCount", 2}, {"videoInputCount", 0}}}};
    in.songCount = 1200;
    in.preflightSummary = "No issues";
    in.pageRows = 50;
    in.page = 2;
    in.pageCount = 24;
    in.totalRows = 1200;
    in.issueCount = 3;
    in.cacheStatusText = "Cache ready";
    in.cacheReady = true;
    in.cacheGeneration = 7;
    in.cacheEntryBytes = 1536;
    in.cacheBuildMs = 12.345;
    in.wordLimit = 25000;
    in.sessionLog = "kolo-session.log";
    in.singers = 5;
    in.selectedSinger = 1;
    in.queue = 9;
    in.playback = "playing";
    in.history = 12;
    in.undo = 3;
    in.redo = 0;
    in.recoveryStatus = "Event saved";
    in.musicTracks = 40;
    in.musicMode = "shuffle";
    in.soundboardClips = 6;
    in.activeClip = "Airhorn";
    in.listening = true;
    in.remoteStatus = "Listening on port 8080";
    in.requests = 2;
    in.connections = 1;
    in.retainedJobs = 0;
    in.jobs = {true, 10, 8, 1, 1, 0, 2, 4};
    in.profile = "Friday";
    in.skin = "default";
    in.chrome = "classic";
    in.dspActive = true;
    in.musicRoute = false;
    in.probePhase = "completed";
    in.probeStatus = "Probe done";
    in.karaokeBuffer = {{"pendingBytes", 4096}, {"bytesFree", 2048}, {"bufferBytes", 8192},
                        {"idleTransitions", 3}, {"sampleRate", 48000}, {"channels", 2}};
    in.cdg.frames = 3;
    in.cdg.renderTotalMs = 6;
    in.cdg.renderMaximumMs = 3.5;
    in.cdg.gapTotalMs = 70;
    in.cdg.gapMaximumMs = 40;
    in.cdg.syncChanges = 2;
    return in;
  }
};

TEST_F(DiagnosticsRowsTest, FilledInputsGiveEveryLineInSectionOrder) {
  const QStringList lines = diagnosticsRowLines(buildDiagnosticsRows(filled()));
  const QStringList expected = {
      QStringLiteral("Platform: %1 (%2)").arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()),
      "Shell: Qt Quick (Operator and audience surfaces active)",
      "Disk Usage: 2.00 GiB (1.00 GiB available of 3.00 GiB)",
      "Media Folder: /media/songs (Library ready: 2 songs)",
      "Diagnostics: Enabled (4 timing points)",
      "Audio Outputs: 2 detected (default Speakers; output route 48000 Hz stereo)",
      "Audio Inputs: 1 detected (default Mic)",
      "Displays: 2 detected (audience display available; usable geometry tracked)",
      "Video Inputs: Missing (camera capture optional; MP4 karaoke uses decoded media video)",
      "Media Input Formats: FFmpeg (CDG+MP3, MP3, AAC-in-MP4, MP4, and other supported containers decode to "
      "PCM/video frames)",
      "Media Library Size: 1200 tracks (No issues)",
      "Published Page: 50 rows (page 2 of 24, 1200 total)",
      "Media Issues: 3 (stored issue rows)",
      "Filename CommonCache: Cache ready (generation 7, 1.50 KiB, 12.3 ms build)",
      "Session Log: kolo-session.log (Automatic local breadcrumbs; Open Logs to view)",
      "Singers: 5 (selected 2)",
      "Queue: 9 (playback playing)",
      "Recent History: 12 (undo 3, redo 0)",
      "Recovery: Event saved (writable)",
      "Music Tracks: 40 (mode shuffle)",
      "Soundboard Clips: 6 (Airhorn)",
      "Remote Queue: Listening (Listening on port 8080)",
      "Remote Requests: 2 (1 active connections)",
      "Remote Jobs: 0 (retained shell job results)",
      "Core Job Queue: 10 submitted, 8 completed (1 failed, 1 active, 0 pending, 2 retained, 4 workers)",
      "Profile: Friday (skin default, chrome classic)",
      "Equalizer: DSP active (karaoke route)",
      "Performance Probe: completed (Probe done)",
      "Karaoke Buffer: 4.00 KiB pending, 2.00 KiB free (8.00 KiB buffer, 3 idle, 48000 Hz/2 ch)",
      "Filler A Buffer: No sink (0 bytes buffer, 0 idle, 0 Hz/0 ch)",
      "Filler B Buffer: No sink (0 bytes buffer, 0 idle, 0 Hz/0 ch)",
      "CDG Frames: 3 rendered (35.0 ms avg gap, 40 ms max gap)",
      "CDG Render Cost: 2.00 ms avg (3.50 ms max, 2 sync changes)",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(DiagnosticsRowsTest, EmptyInputsGiveThirtyTwoRowsWithoutAJobQueue) {
  const QList<DiagnosticRow> rows = buildDiagnosticsRows({});
  ASSERT_EQ(rows.size(), 32);
  QStringList sections;
  for (const DiagnosticRow& row : rows)
    if (sections.isEmpty() || sections.last() != row.section) sections << row.section;
  EXPECT_EQ(sections, (QStringList{"System", "Hardware", "Library", "Session", "Remote and Jobs", "Configuration",
                                   "Audio", "Playback"}));
  const QStringList lines = diagnosticsRowLines(rows);
  for (const char* line :
       {"Disk Usage: Updating (Updating available of Updating)", "Media Folder: Not set ()",
        "Diagnostics: Disabled (0 timing points)",
        "Audio Outputs: Missing (No default output; playback cannot start)",
        "Audio Inputs: Missing (No microphone/input device)",
        "Displays: Missing (single-display fallback; usable geometry tracked)",
        "Filename CommonCache:  (target 0 words)", "Singers: 0 (selected 0)", "Queue: 0 (playback idle)",
        "Soundboard Clips: 0 (idle)", "Remote Queue: Stopped ()", "Equalizer: Flat bypass (karaoke route)",
        "Performance Probe: idle (Ready)", "CDG Frames: 0 rendered (0.0 ms avg gap, 0 ms max gap)",
        "CDG Render Cost: 0.00 ms avg (0.00 ms max, 0 sync changes)"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
}

TEST_F(DiagnosticsRowsTest, DiskUsageShowsOnlyValidFiguresOfTheCurrentFolder) {
  const struct {
    QString measured;
    bool valid;
    QString value;
  } cases[] = {{"/media/songs", true, "2.00 GiB"}, {"/media/old", true, "Updating"}, {"/media/songs", false, "Updating"}};
  for (const auto& c : cases) {
    DiagnosticsInputs in = filled();
    in.storage["path"] = c.measured;
    in.storage["valid"] = c.valid;
    EXPECT_EQ(buildDiagnosticsRows(in).at(2).value, c.value) << c.measured.toStdString();
  }
}

TEST_F(DiagnosticsRowsTest, DisplaysAndStatisticsVariants) {
  DiagnosticsInputs in = filled();
  in.hardware = QJsonObject{{"video", QJsonObject{{"displayCount", 1}}}};
  in.cdg = {};
  in.cdg.frames = 1;
  in.cdg.renderTotalMs = 4;
  in.jobs.present = false;
  const QStringList lines = diagnosticsRowLines(buildDiagnosticsRows(in));
  EXPECT_EQ(lines.size(), 32);
  EXPECT_TRUE(lines.contains("Displays: 1 detected (single-display fallback; usable geometry tracked)"));
  EXPECT_TRUE(lines.contains("CDG Frames: 1 rendered (0.0 ms avg gap, 0 ms max gap)")) << "one frame has no gap";
  EXPECT_TRUE(lines.contains("CDG Render Cost: 4.00 ms avg (0.00 ms max, 0 sync changes)"));
}

TEST_F(DiagnosticsRowsTest, CountingFramesMeasuresGapsFromTheSecondFrame) {
  CdgFrameStats stats;
  countCdgFrame(stats, 2.0, 1000);
  countCdgFrame(stats, 5.0, 1033);
  countCdgFrame(stats, 1.0, 1100);
  EXPECT_EQ(stats.frames, 3u);
  EXPECT_EQ(stats.renderTotalMs, 8.0);
  EXPECT_EQ(stats.renderMaximumMs, 5.0);
  EXPECT_EQ(stats.gapTotalMs, 100);
  EXPECT_EQ(stats.gapMaximumMs, 67);
}

TEST_F(DiagnosticsRowsTest, EqualizerIsActiveFromAHundredthInMagnitude) {
  EXPECT_FALSE(anyEqualizerActive({{0.0, 0.009}, {}, {-0.0099}}));
  EXPECT_TRUE(anyEqualizerActive({{0.0}, {}, {-0.01}}));
}

}  // namespace
