// Rebuilding the library through kolo_indexer, applying a load, and the media
// folder sources, on a real operator state.
#include "rebuild_access.h"

#include "api/kolo_core.h"
#include "qt_jobs/remote_jobs.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

void writeFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

// The status line may be taken by the filename cache finishing later, so loads are
// awaited on the index text, which only the load writes.
class LibraryRebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    media_ = root_.filePath("media");
    writeFile(media_ + "/Queen - Bohemian Rhapsody.mp3");
    writeFile(media_ + "/sub/The Beatles - Let It Be.mp3");
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    // The start-up load of the (absent) saved cache runs first.
    ASSERT_TRUE(processEventsUntil(
        [&] { return state_->property("mediaIndexProgressText").toString().startsWith("No saved library cache"); }));
    // The settings store outlives each case: start without the folders of an earlier one.
    while (!state_->mediaFolderSources().isEmpty()) state_->removeMediaFolderSource(0);
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  QString status() const { return state_->property("status").toString(); }
  QString indexingText() const { return state_->property("mediaIndexProgressText").toString(); }

  QTemporaryDir root_;
  QString media_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(LibraryRebuild, RebuildLoadsTheTreeAndTheNextStartLoadsItAgain) {
  OperatorStateTestAccess access(*state_);
  state_->addMediaFolderSource(QUrl::fromLocalFile(media_ + "/").toString());
  EXPECT_EQ(status(), "Folders changed. Choose Rebuild Library to update the saved cache.");
  EXPECT_EQ(state_->mediaFolder(), media_);
  const quint64 revision = access.libraryRevision();
  QSignalSpy toasts(state_.get(), SIGNAL(toastChanged()));

  state_->rebuildActiveMediaFolders(true);
  EXPECT_EQ(status(), "Scanning media folders...");
  EXPECT_TRUE(state_->property("mediaIndexing").toBool());
  state_->rebuildMediaIndex(media_, false);
  EXPECT_EQ(status(), "Media indexing is already running");
  // Index edits wait for the rebuild; adding does not.
  state_->removeMediaFolderSource(0);
  EXPECT_EQ(state_->mediaFolderSources().size(), 1);

  ASSERT_TRUE(processEventsUntil([&] { return indexingText().startsWith("Library ready"); }))
      << indexingText().toStdString();
  EXPECT_EQ(indexingText(), "Library ready: 2 songs");
  EXPECT_FALSE(state_->property("mediaIndexing").toBool());
  EXPECT_EQ(state_->songCount(), 2);
  EXPECT_EQ(access.libraryRevision(), revision + 1);
  EXPECT_GE(toasts.size(), 2) << "already running, then started";

  state_.reset();
  state_ = std::make_unique<KoloQtQuickOperatorState>();
  ASSERT_TRUE(processEventsUntil([&] { return indexingText().startsWith("Library ready"); }))
      << indexingText().toStdString();
  EXPECT_EQ(state_->songCount(), 2);
}

TEST_F(LibraryRebuild, RefusedRebuilds) {
  state_->rebuildMediaIndex("  ", true);
  EXPECT_EQ(status(), "Choose existing media folders before rebuilding the index");
  EXPECT_FALSE(state_->property("mediaIndexing").toBool());
  state_->rebuildMediaIndex(root_.filePath("missing"), true);
  EXPECT_EQ(status(), "Choose existing media folders before rebuilding the index");
  // The folder was added as a source all the same.
  EXPECT_EQ(state_->mediaFolder(), root_.filePath("missing"));
}

TEST_F(LibraryRebuild, LoadCompletions) {
  OperatorStateTestAccess access(*state_);
  const struct {
    QVariantMap result;
    QString text;
    bool advances;
  } cases[] = {
      {{{"imported", 0}, {"error", ""}, {"cachePruned", true}}, "Library ready: 0 songs", true},
      {{{"imported", 3}, {"cachePruned", false}},
       QString("Library ready: 3 songs ") + QChar(0x00b7) + " Previous cache cleanup failed; check cache folder permissions",
       true},
      {{}, "Media index load failed: no tracks were imported", false},
      {{{"error", "Media work queue is full"}, {"cancelled", true}}, "Media index load failed: Media work queue is full",
       false},
      {{{"imported", 2}, {"error", "bad index"}}, "Media index load failed: bad index", false},
  };
  for (const auto& c : cases) {
    const quint64 before = access.libraryRevision();
    access.completeLoad(c.result);
    EXPECT_EQ(status(), c.text);
    EXPECT_EQ(indexingText(), c.text);
    EXPECT_EQ(access.libraryRevision(), before + (c.advances ? 1 : 0)) << c.text.toStdString();
  }
  access.setLibraryRevision(~quint64{0});
  access.completeLoad({{"imported", 1}});
  EXPECT_EQ(access.libraryRevision(), 1u) << "the revision never takes 0";
}

TEST_F(LibraryRebuild, AWaitingRemoteRebuildJobIsCompleted) {
  OperatorStateTestAccess access(*state_);
  kolo::core::RemoteJobHost& jobs = state_->remoteJobHost();
  const auto wait = [&jobs](const std::string& id) {
    jobs.table[id] = kolo::json::Value{{"state", "running"}};
    jobs.currentAppOwnedJobId = id;
  };
  wait("loaded");
  access.completeLoad({{"imported", 3}, {"cachePruned", true}});
  EXPECT_TRUE(jobs.currentAppOwnedJobId.empty());
  EXPECT_EQ(jobs.table["loaded"]["state"], "succeeded");
  EXPECT_EQ(jobs.table["loaded"]["result"]["indexed"], 3);
  EXPECT_EQ(jobs.table["loaded"]["message"], "Library ready: 3 songs");

  wait("crashed");
  access.reportIndexerUnavailable("Fuzzy index stopped");
  EXPECT_EQ(jobs.table["crashed"]["state"], "failed");
  EXPECT_EQ(jobs.table["crashed"]["statusCode"], 500);
  EXPECT_TRUE(jobs.currentAppOwnedJobId.empty());
}

TEST_F(LibraryRebuild, WordLimitAndStoredStartupFlags) {
  QSignalSpy changed(state_.get(), SIGNAL(changed()));
  for (const auto& [written, stored] : {std::pair{10, 100}, {60000, 50000}, {300, 300}}) {
    state_->setProperty("commonSearchCacheWordLimit", written);
    EXPECT_EQ(state_->property("commonSearchCacheWordLimit").toInt(), stored);
  }
  changed.clear();
  state_->setProperty("commonSearchCacheWordLimit", 300);
  EXPECT_TRUE(changed.isEmpty());
  state_->setProperty("fullMediaRefreshAtStartup", true);
  state_->setProperty("skipStartupMediaIndex", true);
  EXPECT_EQ(changed.size(), 2);
  EXPECT_TRUE(state_->property("fullMediaRefreshAtStartup").toBool());
}

TEST_F(LibraryRebuild, ReachabilityCheckFollowsThePrimaryFolder) {
  OperatorStateTestAccess access(*state_);
  state_->addMediaFolderSource(media_);
  ASSERT_TRUE(processEventsUntil([&] { return state_->property("mediaFolderAvailable").toBool(); }));
  EXPECT_EQ(state_->property("mediaFolderAttentionText").toString(), "");
  EXPECT_EQ(access.watchedFolders(), QStringList{media_});

  ASSERT_TRUE(QDir(media_).removeRecursively());
  access.refreshMediaLocationState();
  ASSERT_TRUE(processEventsUntil([&] { return !state_->property("mediaFolderAvailable").toBool(); }));
  EXPECT_EQ(state_->property("mediaFolderAttentionText").toString(), "Media folder unavailable - open Settings > Media");
  EXPECT_TRUE(access.watchedFolders().isEmpty());

  state_->setMediaFolderSourceActive(0, false);
  state_->removeMediaFolderSource(0);
  ASSERT_TRUE(processEventsUntil([&] {
    return state_->property("mediaFolderAttentionText").toString() == "Choose a media folder in Settings > Media";
  }));
}

}  // namespace
}  // namespace kolo::qtquick
