#pragma once
// The multitrack recorder as the recording self-check uses it. Recording is
// not built yet: the recorder never starts and says so.
#include <QObject>
#include <QString>
#include <QStringList>

namespace kolo::qtquick {

struct RecordingOptions {
  QString outputPath;
  QString format;
  QStringList sources;
  int sampleRate = 48000;
  qint64 frameLimit = 0;
};

class KoloMultitrackRecorder : public QObject {
  Q_OBJECT

 public:
  explicit KoloMultitrackRecorder(RecordingOptions options);

  bool start();
  void stop();
  QString errorText() const { return error_; }
  QString outputPath() const { return options_.outputPath; }

 signals:
  void stopped(bool ok, const QString& error);

 private:
  RecordingOptions options_;
  QString error_;
};

}  // namespace kolo::qtquick
