// Statistics on the operator state: the summary per history, the kept
// snapshots and their month files, the settings and the dialog.
#include "operator_state/operator_state.h"

#include "statistics/statistics_snapshot_store.h"
#include "testing/process_events.h"

#include "api/kolo_core.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void refreshPublishedState() { state_.refreshPublishedState(); }
  QJsonArray snapshots() const { return state_.statistics_.snapshots; }
  bool loaded() const { return state_.statistics_.loaded; }
  bool idle() const { return !state_.statistics_.computing && !state_.statistics_.writing; }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

using kolo::testing::processEventsUntil;

class Statistics : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
  }
  void TearDown() override {
    if (state_) settle();
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  void start() {
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    state_->setStatisticsSnapshotLimit(500);
    state_->setStatisticsPersistenceEnabled(true);
    for (auto save : {&KoloQtQuickOperatorState::setStatisticsSaveSingers,
                      &KoloQtQuickOperatorState::setStatisticsSaveSongs,
                      &KoloQtQuickOperatorState::setStatisticsSaveArtists})
      ((*state_).*save)(true);
  }
  void settle() {
    OperatorStateTestAccess access(*state_);
    ASSERT_TRUE(processEventsUntil([&] { return access.loaded() && access.idle(); }));
  }
  void perform(const char* singer, const char* title, double at) {
    ASSERT_NE(kolo_core_append_history_entry(state_->coreHandle(), "/m/a.mp3", title, "Band", 0,
                                             singer, at),
              0);
    OperatorStateTestAccess(*state_).refreshPublishedState();
  }
  QString folder() const { return QDir(root_.path()).filePath("statistics"); }
  QJsonArray stored() const {
    const QVariantMap read = kolo::statistics::readStatisticsSnapshots(folder(), 10000);
    return QJsonDocument::fromJson(read.value("snapshots").toByteArray()).array();
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(Statistics, EmptyHistory) {
  start();
  settle();
  EXPECT_EQ(state_->statisticsPlayCount(), 0);
  state_->captureStatisticsSnapshotNow();
  EXPECT_EQ(state_->status(), "No history to capture");
  EXPECT_TRUE(OperatorStateTestAccess(*state_).snapshots().isEmpty());
}

TEST_F(Statistics, SummaryFollowsTheHistoryAndSnapshotsOncePerChange) {
  start();
  settle();
  perform("Ann", "Hit", 1700000000);
  EXPECT_EQ(state_->statisticsPlayCount(), 1) << "the placeholder counts at once";
  EXPECT_EQ(state_->statisticsUniqueSingerCount(), 0);
  ASSERT_TRUE(processEventsUntil([&] { return state_->statisticsUniqueSingerCount() == 1; }));
  EXPECT_EQ(state_->statisticsTopSongRows().size(), 1);
  settle();
  OperatorStateTestAccess access(*state_);
  EXPECT_EQ(access.snapshots().size(), 1) << "one automatic snapshot for the new history";
  access.refreshPublishedState();
  EXPECT_EQ(access.snapshots().size(), 1) << "no change, no snapshot";

  state_->setStatisticsSaveSongs(false);
  state_->captureStatisticsSnapshotNow();
  EXPECT_EQ(state_->status(), "Statistics snapshot saved");
  ASSERT_EQ(access.snapshots().size(), 2) << "a capture always appends";
  const QJsonObject captured = access.snapshots().last().toObject();
  EXPECT_TRUE(captured.value("topSongs").toArray().isEmpty());
  EXPECT_EQ(captured.value("uniqueSongs").toInt(), 1);
  EXPECT_EQ(captured.value("id").toString().size(), 36);
  EXPECT_EQ(state_->statisticsTopSongRows().size(), 1) << "the published rows keep every list";
  EXPECT_EQ(state_->statisticsSnapshotRows().size(), 2);
  settle();
  EXPECT_EQ(stored().size(), 2);
}

TEST_F(Statistics, LimitIsClampedThenCompared) {
  start();
  settle();
  state_->setStatisticsSnapshotLimit(10);
  EXPECT_EQ(state_->statisticsSnapshotLimit(), 25);
  EXPECT_EQ(state_->status(), "Statistics snapshot limit set to 25");
  state_->hideStatisticsDialog();
  state_->setStatisticsSnapshotLimit(3);
  EXPECT_EQ(state_->status(), "Statistics hidden")
      << "a limit that clamps to the current one changes nothing";
  perform("Ann", "Hit", 1700000000);
  for (int i = 0; i < 30; ++i) state_->captureStatisticsSnapshotNow();
  EXPECT_EQ(OperatorStateTestAccess(*state_).snapshots().size(), 25);
}

TEST_F(Statistics, PersistenceOffKeepsFilesAndClearingEmptiesThem) {
  start();
  settle();
  perform("Ann", "Hit", 1700000000);
  state_->captureStatisticsSnapshotNow();
  settle();
  ASSERT_FALSE(stored().isEmpty());
  state_->setStatisticsPersistenceEnabled(false);
  EXPECT_EQ(state_->status(), "Statistics persistence disabled");
  state_->captureStatisticsSnapshotNow();
  EXPECT_EQ(state_->status(), "Statistics persistence is disabled");
  perform("Bo", "Two", 1700000100);
  settle();
  EXPECT_FALSE(stored().isEmpty());
  state_->clearStatisticsSnapshots();
  EXPECT_EQ(state_->status(), "Statistics snapshots cleared");
  settle();
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(state_->statisticsSnapshotRows().isEmpty());
}

TEST_F(Statistics, AStartWithStoredFilesAndARestoredHistoryKeepsThem) {
  QJsonArray earlier;
  for (const char* created : {"2026-01-10T20:00:00.000Z", "2026-02-10T20:00:00.000Z"})
    earlier.append(QJsonObject{{"id", QString::fromLatin1(created)},
                               {"createdAt", created},
                               {"historyCount", 3},
                               {"lastPlayedAt", 1.0}});
  kolo::statistics::StatisticsMonthFiles files;
  ASSERT_TRUE(
      kolo::statistics::writeStatisticsMonthFiles(folder(), earlier, files).value("ok").toBool());

  start();
  // A restored show arrives, and is captured, before the stored snapshots are read.
  perform("Ann", "Hit", 1700000000);
  state_->captureStatisticsSnapshotNow();
  ASSERT_FALSE(OperatorStateTestAccess(*state_).loaded());
  settle();
  OperatorStateTestAccess(*state_).refreshPublishedState();
  settle();
  EXPECT_EQ(stored().size(), 3) << "both stored months kept, the capture added";
  EXPECT_EQ(OperatorStateTestAccess(*state_).snapshots().size(), 3);
}

TEST_F(Statistics, ClearingBeforeTheStoredOnesAreReadRemovesThemToo) {
  QJsonArray earlier{QJsonObject{{"id", "a"}, {"createdAt", "2026-01-10T20:00:00.000Z"}, {"historyCount", 3}}};
  kolo::statistics::StatisticsMonthFiles files;
  ASSERT_TRUE(kolo::statistics::writeStatisticsMonthFiles(folder(), earlier, files).value("ok").toBool());
  start();
  state_->clearStatisticsSnapshots();
  settle();
  EXPECT_TRUE(OperatorStateTestAccess(*state_).snapshots().isEmpty());
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(Statistics, ExportsCheckBeforeWritingAndTakeTheFullSummary) {
  start();
  settle();
  state_->exportStatisticsCsv(root_.filePath("none"));
  EXPECT_EQ(state_->status(), "No statistics to export");

  perform("Ann", "Hit", 1700000000);
  state_->setStatisticsSaveSongs(false);
  state_->hideStatisticsDialog();
  state_->exportStatisticsText("   ");
  EXPECT_EQ(state_->status(), "Statistics hidden") << "an empty destination does nothing";

  const QString song = root_.filePath("Song.mp3");
  QFile file(song);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("audio");
  file.close();
  ASSERT_GT(
      kolo_core_add_song(state_->coreHandle(), song.toUtf8().constData(), "Song", "Band", "mp3"),
      0);
  state_->exportStatisticsPdf(root_.filePath("SONG.MP3"), false, false);
  EXPECT_EQ(state_->status(), "Export destination is part of the media library");
  ASSERT_TRUE(QFile::link(song, root_.filePath("alias.csv")));
  state_->exportStatisticsCsv(root_.filePath("alias.csv"));
  ASSERT_TRUE(processEventsUntil(
      [&] { return state_->status() == "Export destination is part of the media library"; }));
  EXPECT_EQ(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), "audio");

  struct Case {
    void (KoloQtQuickOperatorState::*run)(const QString&);
    const char* busy;
    const char* done;
    const char* file;
  };
  const Case cases[] = {
      {&KoloQtQuickOperatorState::exportStatisticsText, "Exporting statistics to text",
       "Statistics text exported", "report.txt"},
      {&KoloQtQuickOperatorState::exportStatisticsCsv, "Exporting statistics to CSV",
       "Statistics CSV exported", "report.csv"},
  };
  for (const Case& c : cases) {
    ((*state_).*c.run)(QUrl::fromLocalFile(root_.filePath("report")).toString());
    EXPECT_EQ(state_->status(), c.busy);
    ASSERT_TRUE(processEventsUntil([&] { return state_->status() == c.done; })) << c.done;
    EXPECT_TRUE(QFile::exists(root_.filePath(c.file)));
  }
  QFile csv(root_.filePath("report.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      csv.readAll().toStdString(),
      std::string(
          "category,name,count\nsummary,plays,1\nsummary,unique singers,1\nsummary,unique songs,1\n"
          "summary,unique artists,1\nsinger,Ann,1\nsong,Band - Hit,1\nartist,Band,1\n"))
      << "the songs are listed whatever the snapshot privacy";
  state_->exportStatisticsPdf(root_.filePath("report"), true, true);
  ASSERT_TRUE(processEventsUntil([&] { return state_->status() == "Statistics PDF exported"; }));
  EXPECT_TRUE(QFile::exists(root_.filePath("report.pdf")));
}

TEST_F(Statistics, DialogRebuildsOnShow) {
  start();
  state_->showStatisticsDialog();
  EXPECT_TRUE(state_->statisticsDialogVisible());
  EXPECT_EQ(state_->status(), "Statistics visible");
  state_->hideStatisticsDialog();
  EXPECT_EQ(state_->status(), "Statistics hidden");
}

}  // namespace
}  // namespace kolo::qtquick
