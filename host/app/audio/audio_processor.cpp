#include "audio/audio_processor.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

namespace {
constexpr int kEqualizerBands = 15;
}

KoloQtQuickAudioProcessor::KoloQtQuickAudioProcessor(QObject* parent)
    : QObject(parent), meterLevels_(kEqualizerBands, 0.0) {
  recordCreation(QStringLiteral("KoloQtQuickAudioProcessor"));
  audioThread_.setObjectName(QStringLiteral("KoloAudioWorker"));
  audioThread_.start();
}

KoloQtQuickAudioProcessor::~KoloQtQuickAudioProcessor() {
  audioThread_.quit();
  audioThread_.wait();
}

}  // namespace kolo::qtquick
