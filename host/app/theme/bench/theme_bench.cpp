// The effective-colour pipeline and the import of a 300 KB classic skin.
#include "skin_archive/tests/zip_builder.h"
#include "theme/classic_skin.h"
#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPalette>

namespace kolo::qtquick {
namespace {

void BM_EffectiveSkinColoursAndPalette(benchmark::State& state) {
  const QJsonObject& catalogue = builtInThemePresets();
  const QVariantMap dark =
      catalogue.value("winamp").toObject().value("darkSkin").toObject().toVariantMap();
  for (auto _ : state) {
    const QVariantMap colours = applySkinOverrides(resolveSkinColors(catalogue, "winamp"), dark, {},
                                                   "winamp", "light", "#FF8800");
    QPalette palette;
    for (const auto& [role, name] : {std::pair{QPalette::Window, "canvas"},
                                     {QPalette::Base, "surface"},
                                     {QPalette::Button, "raised"},
                                     {QPalette::Highlight, "selectionSurface"},
                                     {QPalette::Mid, "border"},
                                     {QPalette::Text, "textPrimary"}}) {
      palette.setBrush(QPalette::All, role, QBrush(parseSkinColor(colours.value(name).toString())));
    }
    palette.setBrush(
        QPalette::All, QPalette::Link,
        QBrush(ensureContrast(parseSkinColor("#FF8800"),
                              {parseSkinColor(colours.value("surface").toString())}, 5.15)));
    benchmark::DoNotOptimize(palette);
  }
}
BENCHMARK(BM_EffectiveSkinColoursAndPalette)->Unit(benchmark::kMicrosecond);

QByteArray noisyBitmap(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

void BM_ImportClassicSkinOf300KB(benchmark::State& state) {
  using kolo::skin::testing::ZipMember;
  const std::string zip =
      kolo::skin::testing::buildZip({{"main.bmp", noisyBitmap(275, 116).toStdString()},
                                     {"pledit.bmp", noisyBitmap(280, 186).toStdString()},
                                     {"eqmain.bmp", noisyBitmap(275, 116).toStdString()},
                                     {"viscolor.txt", "0,0,0\n24,33,41\n239,49,16\n"},
                                     {"pledit.txt", "Normal=#00FF00\nNormalBG=#000000\n"}});
  for (auto _ : state) {
    const auto result = kolo::skin::readSkinArchiveBytes(
        {reinterpret_cast<const uint8_t*>(zip.data()), zip.size()});
    ClassicSkinMembers members;
    for (const auto& [name, data] : *result.files) {
      members.insert(QString::fromStdString(name), QByteArray::fromStdString(data));
    }
    benchmark::DoNotOptimize(deriveClassicSkinColors(members));
  }
  state.counters["archiveKB"] = static_cast<double>(zip.size()) / 1024;
}
BENCHMARK(BM_ImportClassicSkinOf300KB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
