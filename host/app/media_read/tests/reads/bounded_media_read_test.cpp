// Bounded reads over regular files, links, FIFOs, oversized and cancelled reads.
#include "media_read/bounded_media_read.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

class BoundedRead : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    song_ = dir_.filePath("song.mp3");
    QFile file(song_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID3 song bytes");
    file.close();
    link_ = dir_.filePath("link.mp3");
    ASSERT_TRUE(QFile::link(song_, link_));
    fifo_ = dir_.filePath("pipe.mp3");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo_).constData(), 0600), 0);
  }

  QTemporaryDir dir_;
  QString song_, link_, fifo_;
  std::shared_ptr<std::atomic_bool> running_ = std::make_shared<std::atomic_bool>(false);
};

TEST_F(BoundedRead, ReadsRegularFilesWithinTheBound) {
  const QVariantMap expected{{"ok", true}, {"bytes", QByteArray("ID3 song bytes")}};
  EXPECT_EQ(readMediaFileBounded(song_, 1024, running_), expected);
  EXPECT_EQ(readPreparedAudioFile(song_, 14, running_), expected);
  EXPECT_EQ(readMediaFileBounded(link_, 1024, running_), expected) << "music tracks may be links";
}

TEST_F(BoundedRead, RefusalsCarryAReasonAndNoBytes) {
  const auto cancelled = std::make_shared<std::atomic_bool>(true);
  const struct {
    QVariantMap result;
    QVariantMap expected;
  } cases[] = {
      {readMediaFileBounded(song_, 13, running_), {{"ok", false}, {"reason", "size"}}},
      {readMediaFileBounded(fifo_, 1024, running_), {{"ok", false}, {"reason", "open"}}},
      {readPreparedAudioFile(fifo_, 1024, running_), {{"ok", false}, {"reason", "open"}}},
      {readMediaFileBounded(dir_.filePath("gone.mp3"), 1024, running_), {{"ok", false}, {"reason", "open"}}},
      {readMediaFileBounded(dir_.path(), 1024, running_), {{"ok", false}, {"reason", "open"}}},
      {readPreparedAudioFile(link_, 1024, running_),
       {{"ok", false}, {"reason", "Audio symlinks are not supported"}}},
      {readMediaFileBounded(song_, 1024, cancelled), {{"ok", false}, {"cancelled", true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

}  // namespace
}  // namespace kolo::qtquick
