#include "qr_code/qr_image_provider.h"
#include "qr_code/qr_placard.h"
#include "qr_code/qr_render.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

// 9 bytes: a version-1 code of 21 modules, 29 with the quiet zone.
const QString kShortUrl = QStringLiteral("http://a/");

TEST(QrImage, SideFollowsTheClampedTargetAndTheQuietZone) {
  KoloQrImageProvider provider;
  const QList<std::pair<int, int>> widths{{0, 1015}, {-3, 1015}, {100, 116}, {1024, 1015}, {5000, 2030}};
  for (const auto& [requested, side] : widths) {
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("http%3A%2F%2Fa%2F"), &size, QSize(requested, 7));
    EXPECT_EQ(image.size(), QSize(side, side)) << requested;
    EXPECT_EQ(size, image.size());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
  }
  // The escapes decode before encoding: the same code as the plain address.
  EXPECT_EQ(provider.requestImage(QStringLiteral("http%3A%2F%2Fa%2F"), nullptr, {}), renderQrImage(kShortUrl, 1024));
}

TEST(QrImage, DrawsModulesInsideAWhiteQuietZone) {
  const QImage image = renderQrImage(kShortUrl, 1024);  // scale 35
  EXPECT_EQ(image.pixel(4 * 35 - 1, 4 * 35 - 1), qRgb(255, 255, 255));
  // The top-left finder pattern: a dark corner module, a light ring inside it.
  EXPECT_EQ(image.pixel(4 * 35, 4 * 35), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(5 * 35 + 17, 5 * 35 + 17), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(6 * 35 + 17, 6 * 35 + 17), qRgb(0, 0, 0));
}

TEST(QrImage, RefusesTextItCannotCarryWhole) {
  EXPECT_TRUE(renderQrImage(QString(), 512).isNull());
  EXPECT_TRUE(renderQrImage(QString(257, QLatin1Char('x')), 512).isNull());
  EXPECT_FALSE(renderQrImage(QString(256, QChar(0x00e9)), 512).isNull()) << "256 units, 512 UTF-8 bytes";
  KoloQrImageProvider provider;
  QSize size(1, 1);
  EXPECT_TRUE(provider.requestImage(QStringLiteral("http%3A%2F%2Fa%00b"), &size, {}).isNull());
  EXPECT_TRUE(size.isEmpty());
}

TEST(QrPlacard, IsEmptyWithoutAnAddress) {
  EXPECT_TRUE(renderQrPlacard(QString()).isNull());
  EXPECT_EQ(renderQrPlacard(kShortUrl).size(), QSize(1600, 2000));
}

class QrFileTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir.filePath(name); }
  QByteArray read(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(QrFileTest, SavesByCaseInsensitiveSuffix) {
  const QrExportResult png = saveQrFile(QUrl::fromLocalFile(path("QR.PNG")), kShortUrl);
  EXPECT_TRUE(png.ok);
  EXPECT_EQ(png.status, QStringLiteral("Saved %1").arg(path("QR.PNG")));
  EXPECT_EQ(QImage(path("QR.PNG")).size(), QSize(1015, 1015));

  const QrExportResult pdf = saveQrFile(QUrl::fromLocalFile(path("placard.Pdf")), kShortUrl);
  EXPECT_TRUE(pdf.ok) << qPrintable(pdf.status);
  const QByteArray bytes = read("placard.Pdf");
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n"), 1) << "one page";
}

TEST_F(QrFileTest, RefusalsLeaveFilesAlone) {
  const QString choose = QStringLiteral("Choose a .png QR image or a .pdf printable placard.");
  const QString start = QStringLiteral("Start local Remote requests before saving a QR code.");
  QFile existing(path("keep.jpg"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("old");
  existing.close();
  struct Case {
    QUrl file;
    QString url;
    QString status;
  };
  const QList<Case> cases{
      {QUrl::fromLocalFile(path("keep.jpg")), kShortUrl, choose},
      {QUrl::fromLocalFile(path("nosuffix")), kShortUrl, choose},
      {QUrl::fromLocalFile(path("empty.png")), QString(), start},
      {QUrl(QStringLiteral("https://example.invalid/x.png")), kShortUrl, start},
  };
  for (const Case& c : cases) {
    const QrExportResult result = saveQrFile(c.file, c.url);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, c.status) << qPrintable(c.file.toString());
  }
  EXPECT_EQ(read("keep.jpg"), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.jpg")});
}

TEST_F(QrFileTest, AnAddressTooLongForTheCodeFailsThePngSave) {
  const QrExportResult result = saveQrFile(QUrl::fromLocalFile(path("long.png")), QString(300, QLatin1Char('x')));
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.status.startsWith(QStringLiteral("Could not save QR file: "))) << qPrintable(result.status);
  EXPECT_FALSE(QFile::exists(path("long.png")));
}

TEST(QrPrint, RefusesWithoutAddressOrPrinter) {
  EXPECT_EQ(printQrPlacard(QStringLiteral("x"), QString()).status,
            QStringLiteral("Start local Remote requests before printing."));
  const QrExportResult none = printQrPlacard(QStringLiteral("kolo-no-such-printer"), kShortUrl);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.status, QStringLiteral("Select an available printer, or save a PDF placard."));
}

}  // namespace
}  // namespace kolo::qtquick
