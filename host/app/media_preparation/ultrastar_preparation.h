// An UltraStar song made playable: its text parsed and the audio it names
// read into memory and checked, with the play window the header gives.
#pragma once

#include "media_preparation/prepared_audio.h"

#include <QString>
#include <QVariantMap>

#include <memory>

struct kolo_lyric_timeline;

namespace kolo::qtquick {

struct UltraStarLoad {
  std::shared_ptr<kolo_lyric_timeline> timeline;
  QString canonicalPath;  // on success
  QString error;          // empty on success and when cancelled
  QString audioPath;      // on success
};

UltraStarLoad loadUltraStarTimeline(const QString& path, const PreparationCancel& cancel);

// {"error"}, a cancelled check's map, or {"ok", "bytes", "startMs", "endMs"}
// with "endMs" -1 when the song gives no end.
QVariantMap prepareUltraStarTask(const QString& path, const PreparationCancel& cancel);

}  // namespace kolo::qtquick
