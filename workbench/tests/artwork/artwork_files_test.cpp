// Importing a picture file and extracting a picture into a new file.
#include "worker/artwork_files.h"
#include "worker/publish_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

const QString kChooseImage = "Choose a regular PNG or JPEG up to 8 MiB.";
const QString kChooseDestination = "Choose a new artwork filename in an existing folder.";

QByteArray encoded(const char* format) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A 1x1 GIF: neither PNG nor JPEG, whatever its name says.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

class ArtworkFiles : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  QStringList leftovers() const { return QDir(folder.path()).entryList({".sonmill-artwork-*"}, QDir::Hidden | QDir::Files); }

  QTemporaryDir folder;
  CancelFlagRef idle = std::make_shared<JobCancelFlag>(false);
};

TEST_F(ArtworkFiles, PngAndJpegBecomeFrontCoverItems) {
  for (const char* format : {"PNG", "JPG"}) {
    const QByteArray bytes = encoded(format);
    const FileResult result = loadArtworkImage(write(QString("a.") + format, bytes), idle);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.item.value("mime"), QString(format) == "PNG" ? "image/png" : "image/jpeg");
    EXPECT_EQ(result.item.value("type"), 3);
    EXPECT_EQ(result.item.value("description"), "");
    EXPECT_EQ(result.item.value("readOnly"), false);
    EXPECT_EQ(QByteArray::fromBase64(result.item.value("data").toString().toLatin1()), bytes);
  }
}

TEST_F(ArtworkFiles, ImportRefusals) {
  const QByteArray png = encoded("PNG");
  const QString target = write("real.png", png);
  QFile::link(target, folder.filePath("link.png"));
  enum Outcome { SizeRefusal, OtherRefusal, PastTheSizeStep };
  const struct {
    QString path;
    Outcome outcome;
  } cases[] = {
      {write("empty.png", {}), SizeRefusal},
      {write("huge.png", png + QByteArray(8388609 - png.size(), '\0')), SizeRefusal},
      {folder.filePath("link.png"), SizeRefusal},
      {folder.filePath("missing.png"), SizeRefusal},
      {folder.path(), SizeRefusal},
      {write("gif.png", kGif), OtherRefusal},
      {write("junk.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'j')), OtherRefusal},
      {write("limit.png", png + QByteArray(8388608 - png.size(), '\0')), PastTheSizeStep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const FileResult result = loadArtworkImage(c.path, idle);
    if (c.outcome != PastTheSizeStep) {
      EXPECT_FALSE(result.ok);
    }
    EXPECT_EQ(result.message == kChooseImage, c.outcome == SizeRefusal) << result.message.toStdString();
  }
}

TEST_F(ArtworkFiles, ACancelledImportSaysSo) {
  const CancelFlagRef cancelled = std::make_shared<JobCancelFlag>(true);
  const FileResult result = loadArtworkImage(write("a.png", encoded("PNG")), cancelled);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.message, "Cancelled.");
}

TEST_F(ArtworkFiles, ExtractionWritesTheExactBytesOnceAndNeverReplaces) {
  const QByteArray bytes = QByteArray(3 * 1048576 + 17, 'x') + encoded("PNG");
  const QVariantMap item{{"data", QString::fromLatin1(bytes.toBase64())}};
  const QString destination = folder.filePath("cover.png");
  const FileResult first = extractArtworkFile(item, destination, idle);
  ASSERT_TRUE(first.ok) << first.message.toStdString();
  EXPECT_EQ(first.outputPath, destination);
  QFile written(destination);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), bytes);

  const FileResult again = extractArtworkFile({{"data", QString::fromLatin1(QByteArray("other").toBase64())}},
                                              destination, idle);
  EXPECT_EQ(again.message, kChooseDestination);
  written.seek(0);
  EXPECT_EQ(written.readAll(), bytes);
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ArtworkFiles, ExtractionRefusals) {
  QFile::link(folder.filePath("nowhere.png"), folder.filePath("dangling.png"));
  const QString fresh = folder.filePath("fresh.png");
  const struct {
    QVariantMap item;
    QString destination;
    QString message;
  } cases[] = {
      {{{"data", "QUJD"}}, folder.filePath("dangling.png"), kChooseDestination},
      {{{"data", "QUJD"}}, folder.filePath("no/such/folder.png"), kChooseDestination},
      {{{"data", QString(25165825, 'A')}}, fresh, "Artwork exceeds extraction bounds."},
      {{{"data", "!!!!"}}, fresh, "No extractable picture bytes."},
      {{}, fresh, "No extractable picture bytes."},
      {{{"data", QString::fromLatin1(QByteArray(16777217, 'z').toBase64())}}, fresh, "No extractable picture bytes."},
  };
  for (const auto& c : cases) {
    const FileResult result = extractArtworkFile(c.item, c.destination, idle);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.toStdString(), c.message.toStdString());
  }
  EXPECT_FALSE(QFileInfo::exists(fresh));
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ArtworkFiles, ACancelledExtractionLeavesNothingBehind) {
  const CancelFlagRef cancelled = std::make_shared<JobCancelFlag>(true);
  const FileResult result =
      extractArtworkFile({{"data", QString::fromLatin1(QByteArray(10, 'x').toBase64())}}, folder.filePath("c.png"), cancelled);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.message, "Cancelled.");
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("c.png")));
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ArtworkFiles, PublishingOntoAFileThatAppearedLeavesThatFileAlone) {
  const QString destination = write("taken.png", "theirs");
  {
    StagingFile staged(folder.path(), ".sonmill-artwork-", ".tmp");
    ASSERT_TRUE(staged.isOpen());
    ASSERT_TRUE(staged.write("ours"));
    EXPECT_FALSE(staged.publish(destination));
  }
  QFile kept(destination);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "theirs");
  EXPECT_TRUE(leftovers().isEmpty());
}

}  // namespace
}  // namespace sonmill::testing
