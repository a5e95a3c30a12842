#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "recording_bundle/original_assets.h"

namespace kolo::recording {
namespace {

class OriginalAssetsTest : public ::testing::Test {
 protected:
  QString touch(const QString& name, const QByteArray& bytes = "x") {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  QStringList collect(const QString& media, const QString& cdg, QString* error = nullptr) {
    QStringList rows;
    for (const OriginalAsset& asset : collectOriginalKaraokeAssets(media, cdg, error))
      rows.append(asset.role + " " + QFileInfo(asset.sourcePath).fileName() + " " + asset.id);
    return rows;
  }
  QTemporaryDir dir;
};

TEST_F(OriginalAssetsTest, SongWithCompanionsBesideIt) {
  const QString song = touch("Song.mp3");
  touch("Song.cdg");
  touch("song.lrc");
  touch("Other.lrc");
  touch("Song.MP3.bak");
  EXPECT_EQ(collect(song, ""), (QStringList{"karaoke-audio Song.mp3 karaoke-audio-Song",
                                            "karaoke-cdg Song.cdg karaoke-cdg-Song",
                                            "karaoke-sidecar song.lrc karaoke-sidecar-song"}));
  const QString given = touch("graphics/Given.cdg");
  EXPECT_EQ(collect(song, given), (QStringList{"karaoke-audio Song.mp3 karaoke-audio-Song",
                                               "karaoke-cdg Given.cdg karaoke-cdg-Given",
                                               "karaoke-sidecar song.lrc karaoke-sidecar-song"}));
}

TEST_F(OriginalAssetsTest, RolesFollowTheSuffixAndPackagesAreNotSearched) {
  EXPECT_EQ(originalAssetRole("a.ZIP"), "karaoke-archive");
  EXPECT_EQ(originalAssetRole("a.txt"), "karaoke-source");
  EXPECT_EQ(originalAssetRole("a.WebM"), "karaoke-video");
  EXPECT_EQ(originalAssetRole("noext"), "karaoke-audio");
  const QString zip = touch("Pack.zip");
  touch("Pack.lrc");
  EXPECT_EQ(collect(zip, ""), QStringList{"karaoke-archive Pack.zip karaoke-archive-Pack"});
  const QString m4a = touch("Two.m4a");
  touch("Two.mp3");
  touch("Two.M4A.m4a");
  EXPECT_EQ(collect(m4a, "").size(), 2);
}

TEST_F(OriginalAssetsTest, FailuresEmptyTheList) {
  const QString song = touch("Song.mp3");
  struct Case {
    std::function<void()> arrange;
    QString media;
    QString cdg;
    QString error;
  };
  const std::vector<Case> cases{
      {[&] { touch("Song.lrc"); touch("Song.LRC"); }, song, "", "Ambiguous recording companions for LRC"},
      {[&] { QFile::remove(dir.filePath("Song.LRC")); QFile::remove(dir.filePath("Song.lrc")); QDir(dir.path()).mkdir("Song.lrc"); },
       song, "", "Recording companion must be a regular file: Song.lrc"},
      {[] {}, "", dir.filePath("x.cdg"), "Recording source must be a regular file: x.cdg"},
      {[&] { touch("only.cdg"); }, "", dir.filePath("only.cdg"), "Unable to read recording companion directory"},
      {[&] { ::mkfifo(QFile::encodeName(dir.filePath("fifo.mp3")).constData(), 0600); }, dir.filePath("fifo.mp3"), "",
       "Recording source must be a regular file: fifo.mp3"},
  };
  for (const Case& c : cases) {
    c.arrange();
    QString error = "stale";
    EXPECT_TRUE(collect(c.media, c.cdg, &error).isEmpty()) << c.error.toStdString();
    EXPECT_EQ(error, c.error);
  }
  QString error = "stale";
  EXPECT_TRUE(collect(" ", "", &error).isEmpty());
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(OriginalAssetsTest, UltraStarTextBringsItsAudioOnce) {
  touch("Song.mp3");
  const QString text = touch("Song.txt", "#TITLE:T\n#ARTIST:A\n#MP3:Song.mp3\n#BPM:100\n#GAP:0\n: 0 1 0 la\nE\n");
  const QStringList rows = collect(text, "");
  ASSERT_EQ(rows.size(), 2) << rows.join("|").toStdString();
  EXPECT_EQ(rows[0], "karaoke-source Song.txt karaoke-source-Song");
  EXPECT_TRUE(rows[1].startsWith("karaoke-audio Song.mp3"));
  const QString escaping = touch("sub/Esc.txt", "#TITLE:T\n#ARTIST:A\n#MP3:../Song.mp3\n#BPM:100\n#GAP:0\n: 0 1 0 la\nE\n");
  QString error;
  EXPECT_TRUE(collect(escaping, "", &error).isEmpty());
  EXPECT_TRUE(error.startsWith("Recording UltraStar source: ")) << error.toStdString();
}

TEST_F(OriginalAssetsTest, TenThousandEntriesAreSearchedOneMoreFails) {
  const QString song = touch("big/Song.mp3");
  for (int i = 1; i < 10000; ++i) touch(QStringLiteral("big/f%1").arg(i));
  QString error;
  EXPECT_EQ(collect(song, "", &error).size(), 1);
  touch("big/f10000");
  EXPECT_TRUE(collect(song, "", &error).isEmpty());
  EXPECT_EQ(error, "Recording companion lookup exceeds the 10000-entry directory limit");
}

}  // namespace
}  // namespace kolo::recording
