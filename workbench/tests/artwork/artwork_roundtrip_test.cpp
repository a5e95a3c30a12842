// The picture of a real MP3 comes out of the document byte for byte, and
// only once under one name.
#include "document/audio_document.h"
#include "support/media_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

TEST(ArtworkRoundTrip, ExtractionWritesTheEmbeddedPictureExactly) {
  QTemporaryDir folder;
  QImage image(16, 9, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  const QString cover = folder.filePath("cover.png");
  ASSERT_TRUE(writeBytes(cover, png));
  const QString song = folder.filePath("song.mp3");
  QProcess ffmpeg;
  ffmpeg.start("/usr/bin/ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                   "sine=frequency=440:duration=0.3", "-i", cover, "-map", "0:a", "-map", "1:v",
                                   "-c:v", "copy", "-id3v2_version", "3", "-metadata:s:v", "comment=Cover (front)",
                                   song});
  ASSERT_TRUE(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();

  AudioDocument document(nullptr, false);
  QSignalSpy done(&document, &AudioDocument::operationFinished);
  document.requestFiles({QUrl::fromLocalFile(song)});
  ASSERT_TRUE(done.wait(20000));
  ASSERT_TRUE(document.loaded()) << document.error().toStdString();
  ASSERT_EQ(document.artwork().size(), 1);

  const QUrl destination = QUrl::fromLocalFile(folder.filePath("extracted.png"));
  done.clear();
  document.extractArtwork(0, destination);
  ASSERT_TRUE(done.wait(20000));
  EXPECT_EQ(document.status(), "Artwork extracted to " + destination.toLocalFile()) << document.error().toStdString();
  EXPECT_EQ(fileBytes(destination.toLocalFile()), png);

  done.clear();
  document.extractArtwork(0, destination);
  ASSERT_TRUE(done.wait(20000));
  EXPECT_EQ(document.error(), "Choose a new artwork filename in an existing folder.");
  EXPECT_EQ(fileBytes(destination.toLocalFile()), png);
}

}  // namespace
}  // namespace sonmill::testing
