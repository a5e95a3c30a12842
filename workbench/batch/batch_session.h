// The batch metadata session over the document's file list. Not built yet.
#pragma once

#include <QObject>

class AudioDocument;

class BatchSession : public QObject {
  Q_OBJECT

 public:
  explicit BatchSession(AudioDocument& document);

  Q_INVOKABLE void cancel();

 private:
  AudioDocument& document_;
};
