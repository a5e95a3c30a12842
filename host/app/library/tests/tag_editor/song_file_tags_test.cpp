// The tag editor's file handling over tiny MP3 fixtures: what is an MP3,
// reading fields and provider, saving with the audio copied unchanged, and
// refusals that leave the file as it was.
#include "library/song_file_tags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace kolo::qtquick {
namespace {

QByteArray bytes(std::initializer_list<char> list) { return QByteArray(list.begin(), static_cast<qsizetype>(list.size())); }

QByteArray textFrame(const char* id, const QByteArray& text) {
  const QByteArray body = QByteArray(1, '\0') + text;
  const quint32 n = static_cast<quint32>(body.size());
  return QByteArray(id) + bytes({char(n >> 24), char(n >> 16), char(n >> 8), char(n)}) + QByteArray(2, '\0') + body;
}

QByteArray mp3(const QByteArray& frames, const QByteArray& audio) {
  const quint32 n = static_cast<quint32>(frames.size());
  return QByteArray("ID3\x03\x00\x00", 6) +
         bytes({char((n >> 21) & 0x7f), char((n >> 14) & 0x7f), char((n >> 7) & 0x7f), char(n & 0x7f)}) + frames +
         audio;
}

QByteArray audioBytes(qsizetype size) {
  QByteArray audio(size, '\0');
  for (qsizetype i = 0; i < size; ++i) audio[i] = static_cast<char>((i * 7 + 3) & 0xff);
  audio[0] = '\xff';
  audio[1] = '\xfb';
  return audio;
}

class SongFileTagsTest : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& content) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

TEST_F(SongFileTagsTest, WhatCountsAsAnMp3) {
  const QString fifo = dir_.filePath("pipe.bin");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path;
    bool mp3;
  } cases[] = {
      {write("loud.MP3", "anything"), true},
      {dir_.filePath("absent.Mp3"), true},
      {write("tagged.bin", "ID3\x03"), true},
      {write("frame.bin", bytes({char(0xFF), char(0xFB), char(0x90), char(0x00)})), true},
      {write("sync.bin", bytes({char(0xFF), char(0xFF), char(0x00), char(0x00)})), false},
      {write("v25reserved.bin", bytes({char(0xFF), char(0xEB), char(0x90), char(0x00)})), false},
      {write("nolayer.bin", bytes({char(0xFF), char(0xF9), char(0x90), char(0x00)})), false},
      {write("badrate.bin", bytes({char(0xFF), char(0xFB), char(0x9C), char(0x00)})), false},
      {write("freebit.bin", bytes({char(0xFF), char(0xFB), char(0x00), char(0x00)})), false},
      {write("short.bin", bytes({char(0xFF), char(0xFB), char(0x90)})), false},
      {fifo, false},
      {dir_.filePath("gone.bin"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isMp3File(c.path), c.mp3) << QFileInfo(c.path).fileName().toStdString();
}

TEST_F(SongFileTagsTest, LocalPaths) {
  EXPECT_EQ(localPathFromText(" file:///music/a%20b.mp3 "), "/music/a b.mp3");
  EXPECT_EQ(localPathFromText("  /music/a b.mp3 "), "/music/a b.mp3");
  EXPECT_EQ(localPathFromText("https://example.invalid/x.mp3"), "https://example.invalid/x.mp3");
}

TEST_F(SongFileTagsTest, ReadsFieldsAndTheProvider) {
  const QByteArray audio = audioBytes(4096);
  const QString plain = write("Song.mp3", mp3(textFrame("TIT2", "Hello") + textFrame("TPE1", "Ann"), audio));
  const SongFileTags tags = readSongFileTags(plain);
  ASSERT_TRUE(tags.loaded) << tags.fields.value("error").toString().toStdString();
  EXPECT_EQ(tags.fields.value("title").toString(), "Hello");
  EXPECT_EQ(tags.fields.value("artist").toString(), "Ann");
  EXPECT_EQ(tags.fields.value("fileName").toString(), "Song.mp3");
  EXPECT_FALSE(tags.fields.contains("error")) << "error only on failure";
  EXPECT_TRUE(tags.fields.value("karaokeProvider").toString().isEmpty());
  EXPECT_TRUE(tags.fields.value("karaokeProviderSource").toString().isEmpty());
  EXPECT_EQ(tags.audioOffset, contentOf(plain).size() - audio.size());

  const SongFileTags named = readSongFileTags(write("Song [SC].mp3", mp3(textFrame("TIT2", "Hi"), audio)));
  EXPECT_EQ(named.fields.value("karaokeProvider").toString(), "SC");
  EXPECT_EQ(named.fields.value("karaokeProviderSource").toString(), "filename");

  const QString fifo = dir_.filePath("pipe.mp3");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const SongFileTags blocked = readSongFileTags(fifo);
  EXPECT_FALSE(blocked.loaded);
  EXPECT_FALSE(blocked.fields.value("error").toString().isEmpty()) << "a FIFO is refused, never waited on";
  const SongFileTags missing = readSongFileTags(dir_.filePath("none.mp3"));
  EXPECT_FALSE(missing.loaded);
  EXPECT_FALSE(missing.fields.value("error").toString().isEmpty());
}

TEST_F(SongFileTagsTest, SavingReplacesTheTagAndKeepsTheAudio) {
  const QByteArray audio = audioBytes(3 * 1048576 + 123);
  const QString path = write("Song.mp3", mp3(textFrame("TIT2", "Old") + textFrame("COMM", QByteArray("eng\0keep", 8)), audio));
  ASSERT_EQ(readSongFileTags(path).fields.value("comment").toString(), "keep");
  QString error;
  ASSERT_TRUE(saveSongFileTags(path, {{"title", "New"}, {"artist", "Bob"}}, &error)) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  const QByteArray saved = contentOf(path);
  EXPECT_TRUE(saved.endsWith(audio));
  const SongFileTags tags = readSongFileTags(path);
  EXPECT_EQ(tags.fields.value("title").toString(), "New");
  EXPECT_EQ(tags.fields.value("artist").toString(), "Bob");
  EXPECT_TRUE(tags.fields.value("comment").toString().isEmpty()) << "an absent key writes an empty field";
  EXPECT_EQ(tags.audioOffset, saved.size() - audio.size());
}

TEST_F(SongFileTagsTest, RefusedSavesLeaveTheFileAsItWas) {
  const QByteArray original = mp3(textFrame("TIT2", "Old"), audioBytes(8192));
  const QString fifo = dir_.filePath("pipe.mp3");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QString error;
  EXPECT_FALSE(saveSongFileTags(fifo, {{"title", "x"}}, &error));
  EXPECT_FALSE(error.isEmpty());

  const QString locked = dir_.filePath("locked");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
  const QString song = locked + "/Song.mp3";
  {
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0500), 0);
  if (::geteuid() != 0) {
    error.clear();
    EXPECT_FALSE(saveSongFileTags(song, {{"title", "x"}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(song), original);
  }
  ::chmod(QFile::encodeName(locked).constData(), 0700);
  EXPECT_FALSE(saveSongFileTags(dir_.filePath("none.mp3"), {}, nullptr)) << "no error pointer is fine";
}

TEST_F(SongFileTagsTest, AFileGrowingDuringTheCopyIsNotReplaced) {
  const QByteArray original = mp3(textFrame("TIT2", "Old"), audioBytes(16 * 1048576));
  const QString path = write("Grow.mp3", original);
  std::atomic_bool stop{false};
  std::atomic_int appended{0};
  std::thread grower([&] {
    QFile file(path);
    if (!file.open(QIODevice::Append)) return;
    const QByteArray more(4096, 'x');
    while (!stop.load()) {
      file.write(more);
      file.flush();
      ++appended;
    }
  });
  // The file must already be growing when the save reads it, also on a loaded machine.
  while (appended.load() < 2) std::this_thread::yield();
  QString error;
  const bool saved = saveSongFileTags(path, {{"title", "New"}}, &error);
  stop = true;
  grower.join();
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, "MP3 changed during metadata editing; replacement cancelled");
  EXPECT_TRUE(contentOf(path).startsWith(original)) << "the file was not replaced";
}

}  // namespace
}  // namespace kolo::qtquick
