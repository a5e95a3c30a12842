// The waveform audio editor of the document. Not built yet: it exists for the
// window and reports edits through the document once it is.
#pragma once

#include <QObject>

class AudioDocument;

class AudioEditor : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString status READ status CONSTANT)

 public:
  explicit AudioEditor(AudioDocument& document);

  QString status() const { return QStringLiteral("Open audio to begin."); }
  Q_INVOKABLE void reset();

 private:
  void cancelPreparation();

  AudioDocument& document_;
};
