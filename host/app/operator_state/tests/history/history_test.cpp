// The performed history as rows, the history dialog's operations, the export
// checks and the legacy session import.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void refreshPublishedState() { state_.refreshPublishedState(); }
  int historyGeneration() const { return state_.history_.generation; }
  QList<int> historyOrder() const { return state_.history_.order; }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

template <class Condition>
bool processEventsUntil(Condition done, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class History : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    ASSERT_NE(state_->coreHandle(), nullptr);
    state_->completeStartupProfileSelection();
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  kolo_core* core() { return state_->coreHandle(); }
  void append(const char* path, const char* title, const char* artist, const char* singer, double at) {
    ASSERT_NE(kolo_core_append_history_entry(core(), path, title, artist, 0, singer, at), 0);
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(History, RowsRunNewestFirstAndRebuildOnlyOnChange) {
  OperatorStateTestAccess access(*state_);
  append("/m/a.mp3", "Hit", "Band", "Ann", 1700000000.0);
  append("/m/b.mp3", "Song", "", "Bo", 0);
  QSignalSpy published(state_.get(), &KoloQtQuickOperatorState::historyRowsChanged);
  access.refreshPublishedState();
  EXPECT_EQ(state_->history(), (QStringList{"Bo - Song", "Ann - Hit / Band"}));
  ASSERT_EQ(state_->historyRows().size(), 2);
  const QVariantMap newest = state_->historyRows().first().toMap();
  EXPECT_EQ(newest.value("played"), "Unknown");
  EXPECT_EQ(newest.value("singer"), "Bo");
  EXPECT_EQ(access.historyOrder(), (QList<int>{1, 0}));
  EXPECT_EQ(published.count(), 1);

  const int generation = access.historyGeneration();
  access.refreshPublishedState();
  EXPECT_EQ(access.historyGeneration(), generation) << "nothing changed, nothing rebuilt";
  EXPECT_EQ(published.count(), 1);
}

TEST_F(History, AtMostTwoThousandRowsFromTheNewest) {
  OperatorStateTestAccess access(*state_);
  for (int i = 0; i < 2500; ++i) append("/m/x.mp3", "Song", "", "Ann", 1700000000.0 + i);
  access.refreshPublishedState();
  const QList<int> order = access.historyOrder();
  ASSERT_EQ(order.size(), 2000);
  EXPECT_EQ(order.first(), 2499);
  EXPECT_EQ(order.last(), 500);
}

TEST_F(History, ExportChecksComeBeforeAnyWriting) {
  state_->exportHistoryCsv("");
  EXPECT_EQ(state_->status(), "No history to export") << "checked before the path";

  const QString song = root_.filePath("Song.mp3");
  writeFile(song, "not really audio");
  ASSERT_GT(kolo_core_add_song(core(), song.toUtf8().constData(), "Song", "Band", "mp3"), 0);
  append(song.toUtf8().constData(), "Song", "Band", "Ann", 1700000000.0);
  state_->exportHistoryText(root_.filePath("SONG.MP3"));
  EXPECT_EQ(state_->status(), "Export destination is part of the media library");

  const QString alias = root_.filePath("alias.txt");
  ASSERT_TRUE(QFile::link(song, alias));
  state_->exportHistoryText(alias);
  ASSERT_TRUE(processEventsUntil([&] { return state_->status() == "Export destination is part of the media library"; }))
      << "a link to a song is refused by the writer";
  EXPECT_EQ(QFile(song).size(), 16) << "the song is untouched";

  state_->exportHistoryText(QUrl::fromLocalFile(root_.filePath("tonight")).toString());
  EXPECT_EQ(state_->status(), "Exporting history to text");
  ASSERT_TRUE(processEventsUntil([&] { return state_->status() == "History text exported"; }));
  EXPECT_TRUE(QFile::exists(root_.filePath("tonight.txt"))) << "the suffix is added";
}

TEST_F(History, DialogOperationsIgnoreBadPositions) {
  state_->showHistoryDialog();
  state_->showHistoryDialog();
  EXPECT_TRUE(state_->historyDialogVisible());
  EXPECT_EQ(state_->status(), "History visible");
  append("/m/a.mp3", "Song", "", "Ann", 1700000000.0);
  OperatorStateTestAccess(*state_).refreshPublishedState();

  state_->revealHistoryEntry(5);
  EXPECT_EQ(state_->status(), "History visible");
  state_->replayHistoryEntry(0, 0);  // no singers at all
  EXPECT_EQ(state_->status(), "History visible");
  state_->reAddHistoryEntry(0, -1);
  EXPECT_EQ(state_->status(), "Select a singer before re-adding history");
  state_->hideHistoryDialog();
  EXPECT_FALSE(state_->historyDialogVisible());
}

TEST_F(History, LegacyImportRefusalsChangeNothing) {
  const QString empty = root_.filePath("empty.json");
  writeFile(empty, "");
  const QString array = root_.filePath("array.json");
  writeFile(array, "[]");
  const QString version3 = root_.filePath("v3.json");
  writeFile(version3, R"({"version": 3})");
  const QString fifo = root_.filePath("fifo.json");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString exact = root_.filePath("exact.json");
  QByteArray padded = "{}";
  padded.append(QByteArray(33554432 - padded.size(), ' '));
  writeFile(exact, padded);
  const QString over = root_.filePath("over.json");
  writeFile(over, padded + ' ');

  const struct {
    QString input;
    QString status;
  } cases[] = {
      {empty, "Invalid session JSON"},
      {QUrl::fromLocalFile(array).toString(), "Invalid session JSON"},
      {version3, "Unsupported native Mac session version"},
      {fifo, "Not a regular file"},
      {exact, "Unsupported native Mac session version"},
      {over, "Session file is too large"},
      {root_.filePath("missing.json"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(state_->importLegacySession(c.input)) << c.input.toStdString();
    EXPECT_EQ(state_->status(), c.status) << c.input.toStdString();
  }
}

TEST_F(History, LegacyImportReplacesTheLiveEventAndKeepsTheOldOneArchived) {
  const QString file = root_.filePath("show.json");
  writeFile(file, R"({"version": 2, "mediaFolderPath": "", "playbackPosition": 0, "musicVolume": 0.8, "fillerVolume": 0.3, "singers": [{"id": 3, "name": "Ann"}],
                      "queue": [], "history": [], "fillerTracks": []})");
  const int archivesBefore = state_->property("recoveryArchiveRows").toList().size();
  ASSERT_TRUE(state_->importLegacySession(QUrl::fromLocalFile(file).toString())) << state_->status().toStdString();
  ASSERT_TRUE(processEventsUntil(
      [&] { return state_->status() == "Imported legacy native session; previous session archived"; }))
      << state_->status().toStdString();
  EXPECT_EQ(state_->singers().size(), 1);
  EXPECT_TRUE(processEventsUntil(
      [&] { return state_->property("recoveryArchiveRows").toList().size() > archivesBefore; }))
      << "the session that was live is archived";
}

}  // namespace
}  // namespace kolo::qtquick
