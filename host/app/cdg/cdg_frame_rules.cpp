#include "cdg/cdg_frame_rules.h"

#include "media_handles/kolo_media_handles.h"
#include "settings/settings_values.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace kolo::qtquick {

namespace {
constexpr int kMaxScreenSide = 4096;
constexpr double kPreviewSampleSeconds[] = {1.0, 2.5, 4.0, 6.0, 8.0, 10.0, 12.0};
}  // namespace

int cdgSlotFor(double milliseconds) { return static_cast<int>(std::floor(milliseconds * 30.0 / 1000.0)); }

bool cdgFramePublishable(const KoloCdgPlayback::Frame& frame) {
  const int width = frame.image.width();
  const int height = frame.image.height();
  const qint64 expected = width > 0 && width <= kMaxScreenSide && height > 0 && height <= kMaxScreenSide
                              ? qint64(width) * height * 4
                              : 0;
  return !frame.image.isNull() && expected > 0 && frame.image.sizeInBytes() == expected &&
         uint64_t(expected) <= kolo_frame_max_bytes() && frame.renderStat >= width * height / 80;
}

QImage copyCdgScreen(kolo_cdg_renderer* renderer) {
  const int32_t width = kolo_cdg_renderer_width(renderer);
  const int32_t height = kolo_cdg_renderer_height(renderer);
  const uint64_t bytes = kolo_cdg_renderer_pixels_size(renderer);
  const uint8_t* pixels = kolo_cdg_renderer_pixels(renderer);
  if (width <= 0 || width > kMaxScreenSide || height <= 0 || height > kMaxScreenSide || !pixels ||
      uint64_t(width) * uint64_t(height) * 4 != bytes || bytes > kolo_frame_max_bytes())
    return {};
  return QImage(pixels, width, height, width * 4, QImage::Format_RGBA8888).copy();
}

QString cdgPreviewKey(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return path;
  const QChar separator(u'\0');
  return info.absoluteFilePath() + separator + QString::number(info.size()) + separator +
         QString::number(info.lastModified().toMSecsSinceEpoch());
}

QString renderCdgPreviewStill(const QString& path) {
  if (path.isEmpty()) return {};
  const std::unique_ptr<kolo_cdg_renderer, decltype(&kolo_cdg_renderer_free)> renderer(kolo_cdg_renderer_create(),
                                                                                       &kolo_cdg_renderer_free);
  if (!renderer || kolo_cdg_renderer_load(renderer.get(), QFile::encodeName(path).constData()) != 1) return {};
  QString best;
  int32_t bestStat = -1;
  for (const double seconds : kPreviewSampleSeconds) {
    if (kolo_cdg_renderer_render_to(renderer.get(), seconds) != 1) continue;
    KoloCdgPlayback::Frame frame;
    frame.image = copyCdgScreen(renderer.get());
    frame.renderStat = static_cast<int32_t>(kolo_cdg_renderer_render_stat(renderer.get()));
    if (!cdgFramePublishable(frame) || frame.renderStat <= bestStat) continue;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!frame.image.save(&buffer, "PNG")) continue;
    best = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    bestStat = frame.renderStat;
  }
  return best;
}

}  // namespace kolo::qtquick
