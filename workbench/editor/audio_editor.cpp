#include "editor/audio_editor.h"

#include "document/audio_document.h"

AudioEditor::AudioEditor(AudioDocument& document) : document_(document) {
  connect(&document_, &AudioDocument::cancelPreparationWork, this, &AudioEditor::cancelPreparation);
}

void AudioEditor::reset() { document_.setAudioEditsPending(false); }

void AudioEditor::cancelPreparation() {}
