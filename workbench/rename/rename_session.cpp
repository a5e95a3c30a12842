#include "rename/rename_session.h"

#include "document/audio_document.h"

RenameSession::RenameSession(AudioDocument& document, BatchSession& batch) : document_(document), batch_(batch) {
  connect(&document_, &AudioDocument::cancelPreparationWork, this, &RenameSession::cancel);
}

void RenameSession::cancel() {}
