// The file rename session over the document's file list. Not built yet.
#pragma once

#include <QObject>

class AudioDocument;
class BatchSession;

class RenameSession : public QObject {
  Q_OBJECT

 public:
  RenameSession(AudioDocument& document, BatchSession& batch);

  Q_INVOKABLE void cancel();

 private:
  AudioDocument& document_;
  BatchSession& batch_;
};
