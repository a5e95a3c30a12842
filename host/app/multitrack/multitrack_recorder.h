// Records one take: one capture stream per usable input device, pumped on a
// 20 ms timer in step with the monotonic clock into one multichannel FLAC or
// WAV file. Tracks without audio are written as silence so every planned
// track keeps its channel. Everything runs on the GUI thread.
#pragma once

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>

#include <memory>
#include <vector>

#include "multitrack/flac_take_writer.h"
#include "multitrack/recording_source.h"

class QAudioSource;
class QIODevice;

namespace kolo::qtquick {

struct RecordingTakeRequest {
  QString outputPath;
  QString format = QStringLiteral("flac");  // "wav-pcm" selects WAV
  QList<RecordingSource> sources;
  int sampleRate = 48000;
  qint64 frameLimit = 0;
};

class KoloMultitrackRecorder : public QObject {
  Q_OBJECT

 public:
  explicit KoloMultitrackRecorder(QObject* parent = nullptr);
  ~KoloMultitrackRecorder() override;

  bool start(const RecordingTakeRequest& request);
  void stop();

  bool isRunning() const { return running_; }
  QString errorString() const { return error_; }
  qint64 framesWritten() const { return framesWritten_; }
  int sampleRate() const { return sampleRate_; }
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  QString outputPath() const { return outputPath_; }
  QVariantList trackRows() const;

 signals:
  void stopped(const QString& outputPath, bool ok, const QString& errorString);

 private:
  struct Track {
    RecordingSource source;
    std::unique_ptr<QAudioSource> capture;
    QIODevice* stream = nullptr;
    QByteArray buffer;
    qint64 readPosition = 0;
  };

  void releaseTake();
  bool openFlacWriter(const QString& path);
  bool openWavWriter(const QString& path);
  bool writeFlacFrames(const QByteArray& block, qint64 frames);
  bool finishFlacWriter();
  bool finishWavWriter();
  void startCapture(Track& track);
  void appendCapturedAudio(Track& track);
  void pumpCapture();
  void writeTakeManifest(bool ok);

  QFile takeFile_;
  FlacTakeWriter flac_;
  QAudioFormat captureFormat_;
  QTimer pumpTimer_;
  std::vector<std::unique_ptr<Track>> tracks_;
  QString outputPath_;
  QString format_ = QStringLiteral("flac");
  QString error_;
  int sampleRate_ = 48000;
  qint64 framesWritten_ = 0;
  qint64 frameLimit_ = 0;
  bool running_ = false;
  bool finalFlush_ = false;
  QElapsedTimer clock_;
};

}  // namespace kolo::qtquick
