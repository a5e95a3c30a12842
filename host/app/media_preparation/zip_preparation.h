// A karaoke ZIP made playable: its audio and graphics members extracted into
// a private staging folder that lives as long as the preparation is held.
#pragma once

#include "media/zip_inspection.h"
#include "media_preparation/prepared_audio.h"

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

namespace kolo::qtquick {

inline constexpr int64_t kKaraokeZipMinimumBytes = 22;           // an empty archive's end record
inline constexpr int64_t kKaraokeZipByteBound = 536870912;       // 512 MiB

struct KoloZipPreparation {
  QString archivePath;   // canonical
  QString audioPath;     // "audio.mp3" in the staging folder, once staged
  QString graphicsPath;  // "graphics.cdg" in the staging folder, once staged
  QString error;
  kolo::core::KaraokeZipInspection inspection;
  std::shared_ptr<QTemporaryDir> stagingDirectory;
};

// {"audio": {"name", "crc32", "bytes"}, "graphics": {...}} of an inspection.
QJsonObject inspectedMemberIdentity(const kolo::core::KaraokeZipInspection& inspection);

// Inspection, identity check against `expected` (skipped when empty) and staging.
KoloZipPreparation koloPrepareKaraokeZip(const QString& path, const PreparationCancel& cancel,
                                         const QJsonObject& expected);

// The work of the preparation job: stages into `preparation`, then reads and
// qualifies the staged audio. {"error"}, {"cancelled": true} or {"ok", "bytes"}.
QVariantMap readArchiveAudio(const QString& path, const PreparationCancel& cancel, const QJsonObject& expected,
                             KoloZipPreparation& preparation);

}  // namespace kolo::qtquick
