#include "theme/classic_skin.h"
#include "theme/skin_colors.h"

#include "skin_archive/tests/zip_builder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace kolo::qtquick {
namespace {

QByteArray bitmap(const QColor& colour, int width = 8, int height = 8) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

TEST(ClassicSkinText, ColourKeysAreLiteralCaseSensitiveAndUpperCased) {
  const QByteArray text =
      "[Text]\r\n\r\nnormal=#111111\r\n  Normal = #a0b1c2 trailing\nCurrent=#12345\n"
      "Current=#FF8800\nN.rmal=#222222\nNxrmal=#333333\n";
  EXPECT_EQ(readSkinTextColor(text, "Normal"), "#A0B1C2");
  EXPECT_EQ(readSkinTextColor(text, "Current"), "#FF8800");
  EXPECT_EQ(readSkinTextColor(text, "N.rmal"), "#222222");
  EXPECT_EQ(readSkinTextColor(text, "SelectedBG"), "");
}

TEST(ClassicSkinText, VisColoursCountOnlyColourLinesAndClampChannels) {
  const QList<QColor> colours =
      readSkinVisColors("0,0,0 // black\nnot a colour\n300, 20 ,7\n-1,2,3\n\n4,5,6");
  EXPECT_EQ(colours, (QList<QColor>{QColor(0, 0, 0), QColor(255, 20, 7), QColor(4, 5, 6)}));
}

TEST(ClassicSkinColours, FallbacksWithoutSamples) {
  const QVariantMap onlyText = deriveClassicSkinColors(
      {{"pledit.txt", "Normal=#EEEEEE\nCurrent=#FF8800\nNormalBG=#102030\nSelectedBG=#334455\n"}});
  EXPECT_EQ(onlyText.value("canvas"), "#102030");
  EXPECT_EQ(onlyText.value("selectionSurface"), "#334455");
  EXPECT_EQ(onlyText.value("textPrimary"), "#EEEEEE");
  EXPECT_EQ(onlyText.value("accent"), "#FF8800");
  EXPECT_EQ(onlyText.value("surface"), mixHexColors("#102030", "#242A32", 0.42));
  EXPECT_EQ(onlyText.value("success"), "#3CCF91");
  EXPECT_EQ(onlyText.value("warning"), "#F2B84B");
  EXPECT_EQ(onlyText.value("danger"), "#EF5B53");
  EXPECT_EQ(onlyText.size(), 14);

  const QVariantMap broken = deriveClassicSkinColors({{"main.bmp", "not a bitmap"}});
  EXPECT_EQ(broken.value("canvas"), "#15171B");
  EXPECT_EQ(broken.value("textPrimary"), "#F5F7FA");
  EXPECT_EQ(broken.value("accent"), "#4F9BFF");
}

TEST(ClassicSkinColours, SamplesAndVisLines) {
  QByteArray vis;
  for (int i = 0; i < 24; ++i)
    vis += QByteArray::number(i * 10) + ",0," + QByteArray::number(255 - i * 10) + "\n";
  const QVariantMap colours = deriveClassicSkinColors(
      {{"main.bmp", bitmap(QColor("#202020"), 130, 3)}, {"viscolor.txt", vis}});
  EXPECT_EQ(colours.value("canvas"), "#202020");
  EXPECT_EQ(colours.value("warning"), "#5000AF");
  EXPECT_EQ(colours.value("success"), "#8C0073");
}

class ClassicSkinSources : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir dir;
};

TEST_F(ClassicSkinSources, FolderMembersMatchNamesIgnoringCaseButNotHiddenFiles) {
  write("MAIN.BMP", "bitmap");
  write(".pledit.txt", "hidden");
  EXPECT_EQ(readSkinFolderMember(dir.path(), "main.bmp"), "bitmap");
  EXPECT_TRUE(readSkinFolderMember(dir.path(), "pledit.txt").isEmpty());
}

TEST_F(ClassicSkinSources, ArchiveLimitsAtTheFileLevel) {
  QString error;
  EXPECT_FALSE(readSkinArchive(path("missing.wsz"), error));
  EXPECT_EQ(error, "Skin archive could not be opened");
  const std::string zip = kolo::skin::testing::buildZip({{"pledit.txt", "Normal=#101010", 0}});
  const auto padded = [&zip](qint64 size) {
    // The comment length field stays 0: the end record is still found by the backward search.
    return QByteArray::fromStdString(zip) + QByteArray(size - qint64(zip.size()), '\0');
  };
  write("exact.wsz", padded(32 * 1024 * 1024));
  write("over.wsz", padded(32 * 1024 * 1024 + 1));
  const auto exact = readSkinArchive(path("exact.wsz"), error);
  ASSERT_TRUE(exact) << error.toStdString();
  EXPECT_EQ(exact->value("pledit.txt"), "Normal=#101010");
  EXPECT_FALSE(readSkinArchive(path("over.wsz"), error));
  EXPECT_EQ(error, "Skin archive is too large");
}

}  // namespace
}  // namespace kolo::qtquick
