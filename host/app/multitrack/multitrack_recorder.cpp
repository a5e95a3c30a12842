#include "multitrack/multitrack_recorder.h"

#include <QAudioSource>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtEndian>

#include <algorithm>

#include "multitrack/take_file.h"
#include "private_files/atomic_file.h"

namespace kolo::qtquick {
namespace {

constexpr int kPumpIntervalMs = 20;
constexpr qint64 kCompactAfterBytes = 8192;

}  // namespace

KoloMultitrackRecorder::KoloMultitrackRecorder(QObject* parent) : QObject(parent) {
  pumpTimer_.setInterval(kPumpIntervalMs);
  connect(&pumpTimer_, &QTimer::timeout, this, &KoloMultitrackRecorder::pumpCapture);
}

// Destroyed while running: the take is dropped without flush or manifest.
KoloMultitrackRecorder::~KoloMultitrackRecorder() { releaseTake(); }

QVariantList KoloMultitrackRecorder::trackRows() const {
  QVariantList rows;
  for (size_t i = 0; i < tracks_.size(); ++i) rows.append(recordingTrackRow(tracks_[i]->source, static_cast<int>(i)));
  return rows;
}

void KoloMultitrackRecorder::releaseTake() {
  pumpTimer_.stop();
  takeFile_.close();
  flac_.close();
  for (auto& track : tracks_)
    if (track->capture) track->capture->stop();
  tracks_.clear();
}

bool KoloMultitrackRecorder::start(const RecordingTakeRequest& request) {
  if (running_) stop();
  releaseTake();
  outputPath_.clear();
  error_.clear();
  format_ = QStringLiteral("flac");
  framesWritten_ = 0;
  frameLimit_ = 0;
  running_ = false;
  finalFlush_ = false;

  outputPath_ = request.outputPath.isEmpty() ? QString() : QFileInfo(request.outputPath).absoluteFilePath();
  if (outputPath_.isEmpty()) {
    error_ = QStringLiteral("Recording output path is empty");
    return false;
  }
  sampleRate_ = std::clamp(request.sampleRate, 8000, 192000);
  captureFormat_ = QAudioFormat();
  captureFormat_.setSampleFormat(QAudioFormat::Int16);
  captureFormat_.setChannelCount(1);
  captureFormat_.setSampleRate(sampleRate_);
  if (request.format == QStringLiteral("wav-pcm")) format_ = request.format;
  frameLimit_ = std::max<qint64>(request.frameLimit, 0);

  QList<RecordingSource> sources = request.sources;
  if (sources.isEmpty()) {
    RecordingSource mix;
    mix.id = QStringLiteral("program-mix");
    mix.label = QStringLiteral("Program mix");
    mix.kind = QStringLiteral("appAudioSource");
    sources.append(mix);
  }
  for (const RecordingSource& source : sources) {
    auto track = std::make_unique<Track>();
    track->source = source;
    tracks_.push_back(std::move(track));
  }
  const bool opened = format_ == QStringLiteral("wav-pcm") ? openWavWriter(outputPath_) : openFlacWriter(outputPath_);
  if (!opened) return false;
  for (auto& track : tracks_) startCapture(*track);
  running_ = true;
  clock_.start();
  pumpTimer_.start();
  return true;
}

void KoloMultitrackRecorder::startCapture(Track& track) {
  if (!track.source.deviceInput || track.source.device.isNull()) return;
  track.source.captured = false;
  if (!track.source.device.isFormatSupported(captureFormat_)) return;
  track.capture = std::make_unique<QAudioSource>(track.source.device, captureFormat_);
  // Half a second of mono 16-bit audio.
  track.capture->setBufferSize(sampleRate_);
  track.stream = track.capture->start();
  if (!track.stream) return;
  track.source.captured = true;
  Track* raw = &track;
  connect(track.stream, &QIODevice::readyRead, this, [this, raw] { appendCapturedAudio(*raw); });
}

void KoloMultitrackRecorder::appendCapturedAudio(Track& track) {
  if (!track.stream) return;
  track.buffer.append(track.stream->readAll());
  if (track.readPosition > kCompactAfterBytes) {
    track.buffer.remove(0, track.readPosition);
    track.readPosition = 0;
  }
}

void KoloMultitrackRecorder::pumpCapture() {
  if ((!flac_.isOpen() && !takeFile_.isOpen()) || tracks_.empty()) return;
  qint64 target = 0;
  if (finalFlush_ && frameLimit_ > 0) {
    target = frameLimit_;
  } else if (clock_.isValid()) {
    target = std::max(framesWritten_, static_cast<qint64>(sampleRate_) * clock_.elapsed() / 1000);
  } else {
    target = framesWritten_ + std::max<qint64>(1, static_cast<qint64>(sampleRate_) * kPumpIntervalMs / 1000);
  }
  if (frameLimit_ > 0 && frameLimit_ < target) target = frameLimit_;
  const qint64 frames = std::min<qint64>(target - framesWritten_, sampleRate_);
  if (frames < 1) return;

  const qint64 channels = static_cast<qint64>(tracks_.size());
  QByteArray block(frames * channels * 2, Qt::Uninitialized);
  char* out = block.data();
  for (qint64 frame = 0; frame < frames; ++frame) {
    for (auto& track : tracks_) {
      if (track->buffer.size() - track->readPosition >= 2) {
        out[0] = track->buffer[track->readPosition];
        out[1] = track->buffer[track->readPosition + 1];
        track->readPosition += 2;
      } else {
        out[0] = 0;
        out[1] = 0;
      }
      out += 2;
    }
  }
  if (format_ == QStringLiteral("wav-pcm")) {
    takeFile_.write(block);
    framesWritten_ += frames;
  } else if (writeFlacFrames(block, frames)) {
    framesWritten_ += frames;
  }
}

void KoloMultitrackRecorder::stop() {
  if (!running_ && !takeFile_.isOpen()) return;
  pumpTimer_.stop();
  finalFlush_ = true;
  pumpCapture();
  finalFlush_ = false;
  for (auto& track : tracks_) {
    if (track->capture) track->capture->stop();
    track->stream = nullptr;
  }
  const bool writerOk = format_ == QStringLiteral("wav-pcm") ? finishWavWriter() : finishFlacWriter();
  const bool ok = writerOk && error_.isEmpty();
  writeTakeManifest(ok);
  running_ = false;
  emit stopped(outputPath_, ok, error_);
}

bool KoloMultitrackRecorder::openFlacWriter(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile::remove(path);
  error_ = flac_.open(path, static_cast<int>(tracks_.size()), sampleRate_);
  return error_.isEmpty();
}

bool KoloMultitrackRecorder::writeFlacFrames(const QByteArray& block, qint64 frames) {
  if (!flac_.isOpen()) return false;
  const QString error = flac_.write(block, frames);
  if (!error.isEmpty()) error_ = error;
  return error.isEmpty();
}

bool KoloMultitrackRecorder::finishFlacWriter() {
  const QString error = flac_.finish();
  if (!error.isEmpty() && error_.isEmpty()) error_ = error;
  return error_.isEmpty();
}

bool KoloMultitrackRecorder::openWavWriter(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  takeFile_.setFileName(path);
  if (!takeFile_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error_ = QStringLiteral("Could not open recording file: %1").arg(takeFile_.errorString());
    return false;
  }
  takeFile_.write(wavTakeHeader(static_cast<int>(tracks_.size()), sampleRate_));
  return true;
}

bool KoloMultitrackRecorder::finishWavWriter() {
  if (!takeFile_.isOpen()) return false;
  const qint64 dataBytes = static_cast<qint64>(tracks_.size()) * framesWritten_ * 2;
  const auto patch = [this](qint64 offset, qint64 value) {
    const quint32 little = qToLittleEndian(wavSizeField(value));
    takeFile_.seek(offset);
    takeFile_.write(reinterpret_cast<const char*>(&little), sizeof little);
  };
  patch(4, dataBytes + 36);
  patch(40, dataBytes);
  takeFile_.seek(takeFile_.size());
  const bool ok = takeFile_.flush();
  takeFile_.close();
  return ok;
}

void KoloMultitrackRecorder::writeTakeManifest(bool ok) {
  const TakeFacts facts{ok,          outputPath_,    format_,     sampleRate_, static_cast<int>(tracks_.size()),
                        framesWritten_, trackRows(), error_};
  private_files::writeFileAtomically(outputPath_ + QStringLiteral(".json"),
                                     QJsonDocument(takeManifestJson(facts)).toJson(QJsonDocument::Indented));
}

}  // namespace kolo::qtquick
