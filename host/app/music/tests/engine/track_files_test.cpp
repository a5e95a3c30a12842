// The import folder scan and the single-track check over real files.
#include "music/track_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::music {
namespace {

void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(TrackFiles, NameFiltersInOrder) {
  EXPECT_EQ(supportedAudioNameFilters(), (QStringList{"*.mp3", "*.m4a", "*.aac", "*.wav", "*.aif", "*.aiff", "*.flac",
                                                      "*.mp4", "*.m4v", "*.mov"}));
}

TEST(TrackFiles, CheckOneTrack) {
  QTemporaryDir dir;
  const QString song = dir.filePath("Song.FLAC");
  touch(song);
  touch(dir.filePath("notes.txt"));
  ASSERT_TRUE(QFile::link(song, dir.filePath("link.mp3")));
  ASSERT_EQ(mkfifo(dir.filePath("pipe.mp3").toUtf8().constData(), 0600), 0);
  QDir(dir.path()).mkdir("folder.mp3");

  EXPECT_EQ(checkFillerTrack(song).value("path").toString(), song);
  EXPECT_EQ(checkFillerTrack("  " + QUrl::fromLocalFile(song).toString() + " ").value("path").toString(), song);
  EXPECT_EQ(checkFillerTrack(dir.filePath("notes.txt")).value("error").toString(),
            QStringLiteral("Unsupported Music audio format"));
  for (const QString& bad : {QString(), dir.filePath("link.mp3"), dir.filePath("pipe.mp3"),
                             dir.filePath("folder.mp3"), dir.filePath("missing.mp3"), QStringLiteral("/dev/null")})
    EXPECT_EQ(checkFillerTrack(bad).value("error").toString(), QStringLiteral("Music track is unavailable"))
        << bad.toStdString();
}

TEST(TrackFiles, FolderScan) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("sub/deeper");
  touch(dir.filePath("a.mp3"));
  touch(dir.filePath("sub/deeper/b.WAV"));
  touch(dir.filePath("sub/c.txt"));
  touch(dir.filePath(".hidden.mp3"));
  ASSERT_TRUE(QFile::link(dir.filePath("a.mp3"), dir.filePath("link.mp3")));
  QTemporaryDir outside;
  touch(outside.filePath("outside.mp3"));
  ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("linked-folder")));

  QStringList found = scanFillerFolder(dir.path(), {}).value("tracks").toStringList();
  found.sort();
  EXPECT_EQ(found, (QStringList{dir.filePath("a.mp3"), dir.filePath("sub/deeper/b.WAV")}));
  EXPECT_TRUE(scanFillerFolder(dir.path(), [] { return true; }).value("tracks").toStringList().isEmpty());
  EXPECT_EQ(scanFillerFolder(dir.filePath("nope"), {}).value("error").toString(),
            QStringLiteral("Music folder is unavailable"));
  EXPECT_EQ(scanFillerFolder(dir.filePath("a.mp3"), {}).value("error").toString(),
            QStringLiteral("Music folder is unavailable"));
}

TEST(TrackFiles, FolderScanStopsAtThePlaylistLimit) {
  QTemporaryDir dir;
  for (int i = 0; i < 10050; ++i) touch(dir.filePath(QStringLiteral("%1.mp3").arg(i)));
  EXPECT_EQ(scanFillerFolder(dir.path(), {}).value("tracks").toStringList().size(), 10000);
}

}  // namespace
}  // namespace kolo::music
