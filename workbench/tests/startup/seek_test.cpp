// Seeking a real file: positions are clamped to the file's length.
#include "document/audio_document.h"
#include "support/audio_fixtures.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

TEST(Seek, ClampsToTheFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(makeTone(folder.filePath("a.mp3")));
  AudioDocument document(nullptr, false);
  document.seek(100);  // no file: nothing happens
  QSignalSpy done(&document, &AudioDocument::operationFinished);
  document.requestFiles({QUrl::fromLocalFile(folder.filePath("a.mp3"))});
  ASSERT_TRUE(done.wait(10000));
  QSignalSpy transport(&document, &AudioDocument::transportChanged);
  for (int i = 0; i < 50 && !(document.seekable() && document.duration() > 0); ++i) transport.wait(100);
  if (!document.seekable() || document.duration() <= 0) GTEST_SKIP() << "the player did not load the file here";
  document.seek(-100);
  EXPECT_EQ(document.player()->position(), 0);
  document.seek(document.duration() + 5000);
  EXPECT_EQ(document.player()->position(), document.duration());
}

}  // namespace
}  // namespace sonmill::testing
