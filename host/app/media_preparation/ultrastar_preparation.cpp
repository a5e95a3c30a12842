#include "media_preparation/ultrastar_preparation.h"

#include "media/ultrastar_audio.h"
#include "media_handles/kolo_media_handles.h"
#include "media_preparation/chunked_read.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace kolo::qtquick {

namespace {

constexpr int kUltraStarProfile = 5;

bool isCancelled(const PreparationCancel& cancel) { return cancel && cancel->load(); }

}  // namespace

UltraStarLoad loadUltraStarTimeline(const QString& path, const PreparationCancel& cancel) {
  if (isCancelled(cancel)) return {};
  try {
    const kolo::core::PreparedUltraStar prepared = kolo::core::resolveUltraStarAudio(
        QFile::encodeName(path).toStdString(), [&cancel] { return isCancelled(cancel); });
    std::shared_ptr<kolo_lyric_timeline> timeline(
        kolo_lyric_timeline_parse(kUltraStarProfile, prepared.text.data(), prepared.text.size()),
        &kolo_lyric_timeline_free);
    if (isCancelled(cancel)) return {};
    if (timeline && kolo_lyric_timeline_ok(timeline.get())) {
      return {timeline, QFileInfo(path).canonicalFilePath(), {}, QFile::decodeName(QByteArray::fromStdString(prepared.audioPath.string()))};
    }
    const char* error = timeline ? kolo_lyric_timeline_error(timeline.get()) : nullptr;
    return {timeline, {}, QString::fromUtf8(error ? error : "Unable to parse UltraStar"), {}};
  } catch (const std::exception& error) {
    if (isCancelled(cancel)) return {};
    return {nullptr, {}, QString::fromUtf8(error.what()), {}};
  }
}

QVariantMap prepareUltraStarTask(const QString& path, const PreparationCancel& cancel) {
  const UltraStarLoad load = loadUltraStarTimeline(path, cancel);
  if (!load.error.isEmpty()) return {{QStringLiteral("error"), load.error}};
  const QString cancelled = QStringLiteral("UltraStar preparation cancelled");
  if (isCancelled(cancel) || !load.timeline) return {{QStringLiteral("error"), cancelled}};
  const QString unreadable = QStringLiteral("Unable to read bounded UltraStar audio");
  const ChunkedRead read = readFileInChunks(load.audioPath, kPreparedAudioByteBound, cancel, {cancelled, unreadable, {}});
  if (!read.error.isEmpty()) return {{QStringLiteral("error"), read.error}};
  QVariantMap qualified = qualifyPreparedAudio(read.bytes, cancel);
  if (qualified.value(QStringLiteral("cancelled")).toBool()) return qualified;
  if (!qualified.value(QStringLiteral("ok")).toBool())
    return {{QStringLiteral("error"), qualified.value(QStringLiteral("reason"))}};
  int64_t endMs = -1;
  if (!kolo_lyric_timeline_audio_end_ms(load.timeline.get(), &endMs)) endMs = -1;
  qualified.insert(QStringLiteral("startMs"), static_cast<double>(kolo_lyric_timeline_audio_start_ms(load.timeline.get())));
  qualified.insert(QStringLiteral("endMs"), static_cast<double>(endMs));
  return qualified;
}

}  // namespace kolo::qtquick
