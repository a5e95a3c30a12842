// Start-up order, timers, initial values, toast and teardown of the operator state.
#include "operator_state/operator_state.h"
#include "tasks/test_access.h"

#include "cdg/cdg_playback.h"
#include "creation_log/creation_log.h"
#include "recovery/recovery_files.h"

#include <QBuffer>
#include <QFileSystemWatcher>
#include <QFont>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLockFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {
namespace {

// Each test works in a data root of its own.
class OperatorStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
  }
  void TearDown() override { qunsetenv("KOLO_UI_SMOKE_DATA_ROOT"); }

  QTemporaryDir root_;
};

// What a direct child of the operator state is, for comparing start-up order.
QString describe(QObject* child) {
  if (auto* timer = qobject_cast<QTimer*>(child)) {
    return QStringLiteral("QTimer %1%2%3")
        .arg(timer->interval())
        .arg(timer->isSingleShot() ? QStringLiteral(" single") : QString())
        .arg(timer->isActive() ? QStringLiteral(" running") : QString());
  }
  return QString::fromLatin1(child->metaObject()->className());
}

TEST_F(OperatorStateTest, BuildsMembersAndTimersInStartupOrder) {
  clearCreationLog();
  KoloQtQuickOperatorState state;
  const QStringList members{"KoloLyricProjection", "KoloSoundboardController", "KoloRemoteAccess",
                         "KoloLibraryController", "KoloRecordingController", "KoloRecoveryWriter",
                         "KoloQtQuickAudioProcessor", "KoloQtQuickAudioProcessor", "KoloQtQuickAudioProcessor",
                         "KoloCdgPlayback", "KoloAdTracking", "PerformanceProbeState",
                         "KoloCommonCacheController", "KoloSongIndexController"};
  EXPECT_EQ(creationLog().join(", ").toStdString(), members.join(", ").toStdString());

  const int safety = std::max(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 250);
  QStringList children;
  for (QObject* child : state.children()) children.append(describe(child));
  const QStringList expected{"QTimer 1000 running",                   // advertisement clock
                         "QTimer 0 single",                       // meter
                         "QTimer 25",                             // effect pattern
                         "QTcpServer",                            // singer requests
                         "QTimer 30000 running",                  // request log
                         "QLocalServer",                          // local control
                         "QTimer 750 single",                     // recovery autosave
                         QStringLiteral("QTimer %1 single").arg(safety),  // playback safety
                         "QMediaPlayer", "QBuffer",               // duration probe
                         "kolo::qtquick::KoloRemoteAccess",
                         "QTimer 40 single",                      // deferred seek
                         "QTimer 1000 running",                   // singer rows
                         "QTimer 10000 running",                  // diagnostics
                         "kolo::qtquick::KoloLibraryController",
                         "kolo::qtquick::KoloQtQuickAudioProcessor", "kolo::qtquick::KoloQtQuickAudioProcessor",
                         "kolo::qtquick::KoloQtQuickAudioProcessor", "QMediaDevices",
                         "kolo::qtquick::KoloLyricProjection", "kolo::qtquick::KoloCdgPlayback",
                         "QTimer 350 single",                     // equaliser file
                         "QTimer 100",                            // probe poll
                         "QTimer 2000 running",                   // portable settings poll
                         "QFutureWatcherBase",                    // preflight
                         "QFileSystemWatcher", "QFileSystemWatcher",
                         "QTimer 5000 running",                   // media location
                         "QVariantAnimation"};                    // crossfade
  EXPECT_EQ(children.join(", ").toStdString(), expected.join(", ").toStdString());
}

TEST_F(OperatorStateTest, FreshInstallationValues) {
  KoloQtQuickOperatorState state;
  const std::pair<const char*, QVariant> expected[] = {
      {"status", "Qt Quick parity shell ready"},
      {"toastSerial", 0},
      {"remoteQueueStatus", "Remote queue server stopped"},
      {"recoveryStatus", "Event recovery not saved"},
      {"mediaFolderAttentionText", "Media folder unavailable - open Settings > Media"},
      {"mediaIndexing", false},
      {"mediaPreflightSummary", "Media files not checked"},
      {"mediaPreflightIssueCount", 0},
      {"startStopProtection", "doubleClick"},
      {"jogSeconds", 5},
      {"karaokeSkipSeconds", 3},
      {"applicationFontSize", 15},
      {"musicVolume", 0.85},
      {"masterVolumeAtStartup", 0.85},
      {"fillerVolume", 0.45},
      {"fillerAutoTransitionSeconds", 4.0},
      {"remoteQueuePort", 80},
      {"commonSearchCacheWordLimit", 25000},
      {"statisticsSnapshotLimit", 500},
      {"fillerDeckAIndex", -1},
      {"dialogScreenIndex", -1},
      {"audienceMarqueeText", "Welcome  |  Up next: add singers to the queue"},
      {"audienceMarqueeSpeed", 36},
      {"audienceProgressBarThickness", 4},
      {"audienceProgressBarPosition", "top"},
      {"scheduledAudienceAdIntervalSeconds", 120},
      {"scheduledAudienceAdDurationSeconds", 20},
      {"startupProfileSelectionRequired", true},
      {"recoveryProtected", false},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(state.property(name), value) << name;
  }
  EXPECT_EQ(state.property("audienceTextFields").toStringList().size(), 5);
  EXPECT_EQ(state.property("equalizerGains").toList(), QVariantList(15, 0.0));
  EXPECT_EQ(state.property("fillerDeckBEqualizerMeterLevels").toList().size(), 15);
  EXPECT_EQ(state.library()->property("pageSize"), 250);
  EXPECT_EQ(state.property("mediaIndexProgressText").toString(),
            "Library uses the saved cache. Choose Rebuild Library to update it.");
  EXPECT_EQ(QGuiApplication::font().pixelSize(), 15);
}

TEST_F(OperatorStateTest, AudienceResetKeepsMarqueeTextAndScreen) {
  KoloQtQuickOperatorState state;
  AudienceSettings stored;
  stored.marqueeText = QStringLiteral("Tonight only");
  stored.marqueeSpeed = 90;
  stored.screenIndex = 1;
  stored.backgroundImagePath = QStringLiteral("/tmp/brand.png");
  stored.scheduledAds = {QVariantMap{{"title", "Happy hour"}}};
  state.applyAudienceSettings(stored);
  EXPECT_EQ(state.property("scheduledAudienceAds").toList().size(), 1);

  state.applyAudienceDefaults(true, true);
  EXPECT_EQ(state.audienceSettingsSnapshot().marqueeText, "Tonight only");
  EXPECT_EQ(state.property("audienceScreenIndex"), 1);
  EXPECT_EQ(state.property("audienceMarqueeSpeed"), 36);
  EXPECT_EQ(state.property("audienceBackgroundImagePath"), QString());
  EXPECT_TRUE(state.property("scheduledAudienceAds").toList().isEmpty());
  EXPECT_EQ(state.property("activeScheduledAudienceAdPlacement"), "fullscreen");
}

TEST_F(OperatorStateTest, ToastTrimsIgnoresEmptyAndCountsRepeats) {
  KoloQtQuickOperatorState state;
  QSignalSpy toasts(&state, &KoloQtQuickOperatorState::toastChanged);
  state.showToast(QStringLiteral("   "));
  EXPECT_EQ(toasts.count(), 0);
  EXPECT_EQ(state.property("toastSerial"), 0);
  state.showToast(QStringLiteral("  Library rebuild started \n"));
  state.showToast(QStringLiteral("Library rebuild started"));
  EXPECT_EQ(toasts.count(), 2);
  EXPECT_EQ(state.property("toastSerial"), 2);
  EXPECT_EQ(state.property("toastMessage"), "Library rebuild started");
}

TEST_F(OperatorStateTest, ShutdownRunsOnceAndStopsEverything) {
  auto state = std::make_unique<KoloQtQuickOperatorState>();
  auto* cdg = state->findChild<KoloCdgPlayback*>();
  ASSERT_NE(cdg, nullptr);
  EXPECT_TRUE(cdg->renderThreadRunning());
  EXPECT_TRUE(state->findChild<QLocalServer*>()->isListening());

  state->shutdown();
  EXPECT_TRUE(state->isShuttingDown());
  EXPECT_FALSE(cdg->renderThreadRunning());
  for (QTimer* timer : state->findChildren<QTimer*>()) EXPECT_FALSE(timer->isActive());
  EXPECT_FALSE(state->findChild<QLocalServer*>()->isListening());

  // Nothing a member emits reaches the object any more.
  QSignalSpy changes(state.get(), &KoloQtQuickOperatorState::changed);
  QMetaObject::invokeMethod(state->recording(), "changed");
  QMetaObject::invokeMethod(state->soundboard(), "changed");
  EXPECT_EQ(changes.count(), 0);

  state->shutdown();
  state.reset();
}

TEST_F(OperatorStateTest, LockHeldElsewhereProtectsTheSavedEvent) {
  const EventRecoveryFiles files = eventRecoveryFiles(root_.path());
  QLockFile other(files.recoveryFile + QStringLiteral(".lock"));
  ASSERT_TRUE(other.tryLock(0));

  KoloQtQuickOperatorState state;
  const QString refusal = QStringLiteral("Another Kolo process owns this event; close it before editing or saving");
  EXPECT_TRUE(state.property("recoveryProtected").toBool());
  EXPECT_EQ(state.property("recoveryStatus"), refusal);
  EXPECT_EQ(state.property("status"), refusal);
  EXPECT_FALSE(state.findChild<QLocalServer*>()->isListening());
  EXPECT_EQ(state.updateBlockReason(), "The session writer is unavailable");
}

TEST_F(OperatorStateTest, StartupHooksOfTheApplicationObject) {
  KoloQtQuickOperatorState state;
  const std::tuple<const char*, QVariant, QVariant> writes[] = {
      {"remoteQueuePort", 0, 1},
      {"remoteQueuePort", 70000, 65535},
      {"remoteQueuePort", 8080, 8080},
      {"operatorWindowOpenMode", " fullscreen ", "fullscreen"},
      {"operatorWindowOpenMode", "kiosk", "maximized"},
  };
  for (const auto& [name, written, read] : writes) {
    state.setProperty(name, written);
    EXPECT_EQ(state.property(name), read) << name;
  }
  EXPECT_EQ(state.property("playbackStatus"), "stopped");
  EXPECT_EQ(state.updateBlockReason(), "Wait for the session operation to finish before updating");
  ASSERT_TRUE(processEventsUntil([&] { return state.outstandingTaskCount() == 0; }));
  EXPECT_EQ(state.updateBlockReason(), QString());
  QMetaObject::invokeMethod(&state, "completeStartupProfileSelection");
  EXPECT_FALSE(state.property("startupProfileSelectionRequired").toBool());
}

TEST_F(OperatorStateTest, RemovedScreenResetsScreenIndexes) {
  KoloQtQuickOperatorState state;
  AudienceSettings stored;
  stored.screenIndex = 3;
  state.applyAudienceSettings(stored);
  QSignalSpy changes(&state, &KoloQtQuickOperatorState::changed);
  // The offscreen platform has one screen: index 3 names none of them.
  emit qGuiApp->screenRemoved(QGuiApplication::primaryScreen());
  EXPECT_EQ(state.property("audienceScreenIndex"), 0);
  EXPECT_EQ(state.property("dialogScreenIndex"), -1);
  EXPECT_GE(changes.count(), 1);
}

}  // namespace
}  // namespace kolo::qtquick
