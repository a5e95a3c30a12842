// Lyric companion lookup over small folders: matching, ambiguity, limits, stops.
#include "lyrics_lookup/lyric_companion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

const QByteArray kLrc = "[00:01.00]Hello\n[00:02.00]World\n";
const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n";
const QByteArray kVtt = "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nHello\n";

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

struct Outcome {
  bool timeline;
  QString pathName;  // file name of the canonical path, empty for none
  QString error;
};

Outcome outcomeOf(const LyricSourceResult& result) {
  return {result.timeline != nullptr, QFileInfo(result.path).fileName(), result.error};
}

TEST(LyricCompanion, ChoosesTheOneCandidateOfTheFirstSuffixWithAny) {
  const QString regular = "Lyrics must be a regular file within the 256 KiB limit";
  const struct {
    const char* name;
    QString media;
    std::vector<std::pair<QString, QByteArray>> files;
    Outcome expected;
  } cases[] = {
      {"folded name, lower-cased suffix", "Song.mp3", {{"song.LRC", kLrc}}, {true, "song.LRC", ""}},
      {"complete base name", "Duet.Live.mp3", {{"Duet.lrc", kLrc}, {"Duet.Live.srt", kSrt}}, {true, "Duet.Live.srt", ""}},
      {"two LRC", "Song.mp3", {{"Song.lrc", kLrc}, {"SONG.lrc", kLrc}}, {false, "", "Ambiguous lyric companions for LRC"}},
      {"two LRC beat one SRT", "Song.mp3", {{"Song.lrc", kLrc}, {"song.lrc", kLrc}, {"Song.srt", kSrt}},
       {false, "", "Ambiguous lyric companions for LRC"}},
      {"SRT before VTT", "Song.mp3", {{"Song.srt", kSrt}, {"Song.vtt", kVtt}}, {true, "Song.srt", ""}},
      {"VTT alone", "Song.mp3", {{"Song.vtt", kVtt}}, {true, "Song.vtt", ""}},
      {"other suffixes only", "Song.mp3", {{"Song.txt", kLrc}, {"Song.cdg", "x"}}, {false, "", ""}},
      {"largest allowed", "Song.mp3", {{"Song.lrc", kLrc + QByteArray(262144 - kLrc.size(), '\n')}}, {true, "Song.lrc", ""}},
      {"one byte over", "Song.mp3", {{"Song.lrc", kLrc + QByteArray(262145 - kLrc.size(), '\n')}},
       {false, "Song.lrc", regular}},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    writeFile(dir.filePath(c.media), "media");
    for (const auto& [name, bytes] : c.files) writeFile(dir.filePath(name), bytes);
    const Outcome got = outcomeOf(findLyricCompanion(dir.filePath(c.media), nullptr, {}));
    EXPECT_EQ(got.timeline, c.expected.timeline) << c.name;
    EXPECT_EQ(got.pathName, c.expected.pathName) << c.name;
    EXPECT_EQ(got.error, c.expected.error) << c.name;
  }
}

TEST(LyricCompanion, CandidatesThatAreNotSmallRegularFilesKeepTheirPath) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Song.mp3"), "media");
  ASSERT_TRUE(QDir(dir.path()).mkdir("Song.lrc"));
  LyricSourceResult folder = findLyricCompanion(dir.filePath("Song.mp3"), nullptr, {});
  EXPECT_EQ(folder.error, "Lyrics must be a regular file within the 256 KiB limit");
  EXPECT_EQ(QFileInfo(folder.path).fileName(), "Song.lrc");

  QTemporaryDir linked;
  writeFile(linked.filePath("Song.mp3"), "media");
  writeFile(linked.filePath("real.txt"), kLrc);
  ASSERT_TRUE(QFile::link(linked.filePath("real.txt"), linked.filePath("Song.lrc")));
  EXPECT_EQ(findLyricCompanion(linked.filePath("Song.mp3"), nullptr, {}).error,
            "Lyrics must be a regular file within the 256 KiB limit");

  QTemporaryDir piped;
  writeFile(piped.filePath("Song.mp3"), "media");
  ASSERT_EQ(::mkfifo(QFile::encodeName(piped.filePath("Song.lrc")).constData(), 0600), 0);
  EXPECT_EQ(findLyricCompanion(piped.filePath("Song.mp3"), nullptr, {}).error,
            "Lyrics must be a regular file within the 256 KiB limit");

  QTemporaryDir bad;
  writeFile(bad.filePath("Song.mp3"), "media");
  writeFile(bad.filePath("Song.srt"), "not subtitles at all");
  const LyricSourceResult unparsed = findLyricCompanion(bad.filePath("Song.mp3"), nullptr, {});
  EXPECT_FALSE(unparsed.timeline);
  EXPECT_FALSE(unparsed.error.isEmpty());
  EXPECT_EQ(QFileInfo(unparsed.path).fileName(), "Song.srt");
}

TEST(LyricCompanion, TenThousandEntriesAreSearchedOneMoreIsRefused) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Song.mp3"), "media");
  writeFile(dir.filePath("Song.lrc"), kLrc);
  for (int i = 0; i < 9998; ++i) writeFile(dir.filePath(QStringLiteral(".f%1").arg(i)), {});
  EXPECT_TRUE(findLyricCompanion(dir.filePath("Song.mp3"), nullptr, {}).timeline) << "hidden entries count";
  writeFile(dir.filePath("extra"), {});
  const LyricSourceResult over = findLyricCompanion(dir.filePath("Song.mp3"), nullptr, {});
  EXPECT_EQ(over.error, "Lyric companion lookup exceeds the 10000-entry directory limit");
  EXPECT_TRUE(over.path.isEmpty());
  EXPECT_FALSE(over.timeline);
}

TEST(LyricCompanion, AStopOrAnEmptyPathGivesTheEmptyResult) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Song.mp3"), "media");
  writeFile(dir.filePath("Song.lrc"), kLrc);
  writeFile(dir.filePath("song.lrc"), kLrc);
  const std::atomic_bool stopped{true};
  EXPECT_TRUE(findLyricCompanion(dir.filePath("Song.mp3"), &stopped, {}).empty());
  EXPECT_TRUE(findLyricCompanion({}, nullptr, {}).empty());
  int calls = 0;
  const auto stopAfterWalkStarts = [&calls] { return ++calls > 2; };
  EXPECT_TRUE(findLyricCompanion(dir.filePath("Song.mp3"), nullptr, stopAfterWalkStarts).empty())
      << "a stop during the walk is no ambiguity error";
}

}  // namespace
}  // namespace kolo::qtquick
