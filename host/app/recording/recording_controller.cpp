#include "recording/recording_controller.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloRecordingController::KoloRecordingController(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloRecordingController"));
}

void KoloRecordingController::setCurrentKaraokeAssets(const QString& songPath, const QString& cdgPath) {
  songPath_ = songPath;
  cdgPath_ = cdgPath;
}

}  // namespace kolo::qtquick
