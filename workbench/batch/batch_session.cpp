#include "batch/batch_session.h"

#include "document/audio_document.h"

BatchSession::BatchSession(AudioDocument& document) : document_(document) {
  connect(&document_, &AudioDocument::cancelPreparationWork, this, &BatchSession::cancel);
}

void BatchSession::cancel() {}
