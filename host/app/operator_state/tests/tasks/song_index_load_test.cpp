// Loading a song index generation written by kolo_indexer into the core.
#include "tasks/test_access.h"

#include "operator_state/background_work.h"

#include "api/kolo_core.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Runs the built indexer over `media` into `indexRoot`, then leaves a stale
// generation beside the current one.
void buildIndex(const QString& media, const QString& indexRoot) {
  QProcess indexer;
  indexer.start(QCoreApplication::applicationDirPath() + "/kolo_indexer",
                {"rebuild", "--media-root", media, "--out", indexRoot});
  ASSERT_TRUE(indexer.waitForFinished(30000));
  ASSERT_EQ(indexer.exitCode(), 0) << indexer.readAllStandardError().toStdString();
  writeFile(indexRoot + "/generations/1/tracks.tsv", "stale");
}

int generationCount(const QString& indexRoot) {
  return static_cast<int>(QDir(indexRoot + "/generations").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

class SongIndexLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    media_ = root_.filePath("media");
    writeFile(media_ + "/Queen - Bohemian Rhapsody.mp3", "x");
    writeFile(media_ + "/sub/The Beatles - Let It Be.mp3", "x");
  }
  void TearDown() override { qunsetenv("KOLO_UI_SMOKE_DATA_ROOT"); }

  QTemporaryDir root_;
  QString media_;
};

TEST_F(SongIndexLoad, SavedGenerationBecomesTheLibraryAtStartup) {
  // One operator state per process: ask a short-lived one where the cache goes.
  const QString indexRoot = KoloQtQuickOperatorState().fuzzyIndexCacheDirectory();
  ASSERT_TRUE(indexRoot.startsWith(root_.path()));
  buildIndex(media_, indexRoot);
  ASSERT_EQ(generationCount(indexRoot), 2);

  KoloQtQuickOperatorState state;
  // Awaited on the index text: the filename cache may take the status line afterwards.
  ASSERT_TRUE(processEventsUntil(
      [&] { return state.property("mediaIndexProgressText").toString().startsWith("Library ready"); }));
  EXPECT_EQ(state.property("mediaIndexProgressText").toString().toStdString(), "Library ready: 2 songs");
  EXPECT_FALSE(state.property("mediaIndexing").toBool());
  EXPECT_EQ(kolo_core_song_count(state.coreHandle()), 2);
  EXPECT_EQ(state.library()->property("indexProgressPercent"), 100);
  // The superseded generation was pruned after the import.
  EXPECT_EQ(generationCount(indexRoot), 1);
}

TEST_F(SongIndexLoad, NoSavedCacheAndEmptyGenerationPathOnlyShowStatus) {
  KoloQtQuickOperatorState state;
  ASSERT_TRUE(processEventsUntil([&] {
    return state.property("mediaIndexProgressText").toString().startsWith("No saved library cache");
  }));
  OperatorStateTestAccess access(state);
  emit access.songIndex()->updated(QStringLiteral("Fuzzy index updated"));
  EXPECT_EQ(state.property("status"), "Fuzzy index updated");
  EXPECT_EQ(state.property("mediaIndexProgressText"), "Fuzzy index updated");
  EXPECT_FALSE(state.property("mediaIndexing").toBool());
}

TEST_F(SongIndexLoad, FailedImportKeepsOlderGenerations) {
  const QString indexRoot = root_.filePath("index");
  buildIndex(media_, indexRoot);
  kolo_core* core = kolo_core_create();
  ASSERT_NE(core, nullptr);
  const QVariantMap result = importIndexGeneration(core, indexRoot + "/generations/999", indexRoot);
  kolo_core_destroy(core);
  EXPECT_FALSE(result.value("error").toString().isEmpty());
  EXPECT_FALSE(result.value("cachePruned").toBool());
  EXPECT_EQ(result.value("generation"), indexRoot + "/generations/999");
  EXPECT_EQ(generationCount(indexRoot), 2);
}

}  // namespace
}  // namespace kolo::qtquick
