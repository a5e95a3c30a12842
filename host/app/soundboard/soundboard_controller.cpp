#include "soundboard/soundboard_controller.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloSoundboardController::KoloSoundboardController(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloSoundboardController"));
}

}  // namespace kolo::qtquick
