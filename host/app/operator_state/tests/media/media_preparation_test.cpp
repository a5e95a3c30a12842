// The current song's media in the operator state: the in-memory copy from
// the cache, a read or a package, reads ahead, and what a failure clears.
#include "media/media_access.h"

#include "../../../media_preparation/tests/preparation/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using namespace kolo::qtquick::testing;

class MediaPreparation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    ASSERT_TRUE(processEventsUntil([this] { return state_->outstandingTaskCount() == 0; }));
    song_ = root_.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(writeFile(song_, toneWav().toStdString()));
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  bool settled() { return processEventsUntil([this] { return state_->outstandingTaskCount() == 0; }); }
  // Errors as announced: without a core entry for the test song, the next
  // mirror of the core's current entry clears the song again.
  void watchErrors() {
    auto errors = std::make_shared<QStringList>();
    QObject::connect(state_.get(), &KoloQtQuickOperatorState::mediaPreparationErrorChanged, state_.get(), [this, errors] {
      if (!state_->mediaPreparationError().isEmpty())
        errors->append(state_->mediaPreparationError() + QStringLiteral("|") + state_->status());
    });
    errors_ = errors;
  }
  QString lastError() const { return errors_ && !errors_->isEmpty() ? errors_->last() : QString(); }

  std::shared_ptr<QStringList> errors_;

  QTemporaryDir root_;
  QString song_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(MediaPreparation, ReadSongPlaysFromMemoryAndReloadsRewindWithoutARead) {
  OperatorStateTestAccess access(*state_);
  QSignalSpy sources(state_.get(), &KoloQtQuickOperatorState::currentMediaSourceChanged);
  access.loadSong(song_);
  EXPECT_EQ(state_->currentMediaDevice(), nullptr);
  ASSERT_TRUE(processEventsUntil([this] { return state_->currentMediaDevice() != nullptr; }));
  EXPECT_EQ(state_->currentMediaUrl(), QUrl::fromLocalFile(song_));
  QIODevice* first = state_->currentMediaDevice();
  first->seek(100);

  ASSERT_TRUE(QFile::remove(song_));  // a reload must not touch the disk
  access.loadSong(song_);
  ASSERT_NE(state_->currentMediaDevice(), nullptr);
  EXPECT_NE(state_->currentMediaDevice(), first);
  EXPECT_EQ(state_->currentMediaDevice()->pos(), 0);
  EXPECT_EQ(state_->currentMediaDevice()->readAll(), toneWav());
  EXPECT_GE(sources.count(), 3);
}

TEST_F(MediaPreparation, CachedSongInstallsAtOnceAndALaterSongWinsOverAnEarlierRead) {
  OperatorStateTestAccess access(*state_);
  access.media().cache.store(song_, toneWav());
  access.loadSong(song_);
  EXPECT_NE(state_->currentMediaDevice(), nullptr);
  EXPECT_EQ(state_->outstandingTaskCount(), 0);

  const QString other = root_.filePath(QStringLiteral("other.mp3"));
  ASSERT_TRUE(writeFile(other, toneWav().toStdString()));
  access.media().cache.evict(song_);
  access.loadSong(other);  // read pending
  access.loadSong(song_);  // read pending; the first completion is stale
  ASSERT_TRUE(settled());
  EXPECT_EQ(access.media().bufferPath, song_);
  EXPECT_TRUE(state_->mediaPreparationError().isEmpty());
}

TEST_F(MediaPreparation, FailedReadsBecomeThePreparationErrorAndClearTheSong) {
  OperatorStateTestAccess access(*state_);
  const QString link = root_.filePath(QStringLiteral("link.mp3"));
  ASSERT_TRUE(QFile::link(song_, link));
  const QString noise = root_.filePath(QStringLiteral("noise.mp3"));
  ASSERT_TRUE(writeFile(noise, "not audio"));
  watchErrors();
  for (const auto& [path, error] : {std::pair{link, QStringLiteral("Audio symlinks are not supported")},
                                    std::pair{noise, QStringLiteral("Audio cannot be decoded: ")}}) {
    access.loadSong(path);
    ASSERT_TRUE(settled());
    const QStringList announced = lastError().split(QLatin1Char('|'));
    ASSERT_EQ(announced.size(), 2);
    EXPECT_TRUE(announced[0].startsWith(error)) << announced[0].toStdString();
    EXPECT_EQ(announced[1], announced[0]);  // shown as the status too
    EXPECT_EQ(state_->currentMediaDevice(), nullptr);
  }
}

TEST_F(MediaPreparation, KaraokeZipInstallsAudioAndItsStagedGraphics) {
  OperatorStateTestAccess access(*state_);
  const QString zip = root_.filePath(QStringLiteral("song.zip"));
  ASSERT_TRUE(writeFile(zip, karaokePackage()));
  access.loadSong(zip, root_.filePath(QStringLiteral("companion.cdg")));
  ASSERT_TRUE(settled());
  ASSERT_NE(state_->currentMediaDevice(), nullptr) << state_->mediaPreparationError().toStdString();
  EXPECT_TRUE(state_->currentCdgPath().endsWith(QStringLiteral("/graphics.cdg")));
  const QJsonObject record = access.archiveRecord();
  EXPECT_EQ(record.value(QStringLiteral("path")).toString(), zip);
  EXPECT_TRUE(record.value(QStringLiteral("members")).toObject().contains(QStringLiteral("graphics")));

  // A restored performance whose package changed since it was saved.
  QJsonObject members = record.value(QStringLiteral("members")).toObject();
  QJsonObject audio = members.value(QStringLiteral("audio")).toObject();
  audio.insert(QStringLiteral("crc32"), 1.0);
  members.insert(QStringLiteral("audio"), audio);
  access.readSavedArchiveRecord({{QStringLiteral("currentArchive"),
                                  QJsonObject{{QStringLiteral("path"), zip}, {QStringLiteral("members"), members}}}});
  const QString staging = QFileInfo(state_->currentCdgPath()).absolutePath();
  watchErrors();
  access.loadSong(zip);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(lastError().startsWith(QStringLiteral("Karaoke archive members changed since the saved performance|")));
  EXPECT_FALSE(QFileInfo::exists(staging));
}

TEST_F(MediaPreparation, UltraStarSetsThePlayWindow) {
  OperatorStateTestAccess access(*state_);
  const QString text = root_.filePath(QStringLiteral("duet.txt"));
  ASSERT_TRUE(writeFile(text, "#TITLE:T\n#ARTIST:A\n#MP3:song.mp3\n#BPM:300\n#START:2\n: 0 4 0 la\nE\n"));
  QSignalSpy positions(state_.get(), &KoloQtQuickOperatorState::restorePlaybackPositionRequested);
  access.loadSong(text);
  ASSERT_TRUE(settled());
  ASSERT_NE(state_->currentMediaDevice(), nullptr) << state_->mediaPreparationError().toStdString();
  EXPECT_EQ(access.playWindowStart(), 2000);
  EXPECT_EQ(access.playWindowEnd(), -1);
  ASSERT_EQ(positions.count(), 1);
  EXPECT_EQ(positions.first().first().toDouble(), 2000);
}

TEST_F(MediaPreparation, FailedPreloadsWaitFiveSecondsOfMonotonicTime) {
  OperatorStateTestAccess access(*state_);
  qint64 now = 100000;
  access.media().now = [&now] { return now; };
  const QString missing = root_.filePath(QStringLiteral("missing.mp3"));
  access.schedulePreloads({missing, root_.filePath(QStringLiteral("video.mkv")), root_.filePath(QStringLiteral("pack.zip"))});
  EXPECT_EQ(access.media().candidates, QStringList{missing});
  ASSERT_TRUE(settled());
  ASSERT_TRUE(access.media().failures.contains(missing));
  now += 4999;
  access.schedulePreloads({missing});
  EXPECT_FALSE(access.media().pendingReads.contains(missing));
  now += 1;
  access.schedulePreloads({missing});
  EXPECT_TRUE(access.media().pendingReads.contains(missing));
  ASSERT_TRUE(settled());

  access.schedulePreloads({song_});
  ASSERT_TRUE(settled());
  EXPECT_TRUE(access.media().cache.contains(song_));
  EXPECT_FALSE(access.media().failures.contains(missing));
}

TEST_F(MediaPreparation, LyricsArePreparedForTheLatestSongWithoutGraphics) {
  OperatorStateTestAccess access(*state_);
  const auto song = [&](const QString& name, const char* syllable) {
    const QString path = root_.filePath(name);
    EXPECT_TRUE(writeFile(path, std::string("#TITLE:T\n#ARTIST:A\n#MP3:song.mp3\n#BPM:300\n: 0 4 0 ") + syllable +
                                    "\nE\n"));
    return path;
  };
  const QString first = song(QStringLiteral("first.txt"), "one");
  const QString second = song(QStringLiteral("second.txt"), "two");
  QSignalSpy timeline(state_.get(), &KoloQtQuickOperatorState::lyricTimelineChanged);
  access.loadSong(first);
  access.prepareLyricTimeline();
  access.loadSong(second);
  access.prepareLyricTimeline();
  ASSERT_TRUE(settled());
  ASSERT_EQ(state_->lyricCues().size(), 1);
  EXPECT_EQ(state_->lyricCues().first().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("two"));
  EXPECT_EQ(timeline.count(), 1);

  access.loadSong(second, root_.filePath(QStringLiteral("graphics.cdg")));
  access.prepareLyricTimeline();
  ASSERT_TRUE(settled());
  EXPECT_TRUE(state_->lyricCues().isEmpty());
  EXPECT_TRUE(state_->lyricProfile().isEmpty());
}

TEST_F(MediaPreparation, AnotherSongDuringZipStagingLeavesNothingBehind) {
  OperatorStateTestAccess access(*state_);
  const QString zip = root_.filePath(QStringLiteral("song.zip"));
  ASSERT_TRUE(writeFile(zip, karaokePackage()));
  // Staging folders go to a temporary folder of this test alone.
  const QString staging = root_.filePath(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(staging));
  const QByteArray previousTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(staging));
  watchErrors();
  access.loadSong(zip);
  access.loadSong(song_);
  ASSERT_TRUE(settled());
  qputenv("TMPDIR", previousTmp);
  EXPECT_EQ(lastError(), QString());
  EXPECT_EQ(access.media().bufferPath, song_);
  EXPECT_TRUE(QDir(staging).isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
