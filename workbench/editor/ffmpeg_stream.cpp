#include "editor/ffmpeg_stream.h"

namespace sonmill {
namespace {
constexpr qint64 kPiece = 65536;
constexpr int kStartMs = 2000;
constexpr int kKillWaitMs = 2000;
}  // namespace

FfmpegStream::~FfmpegStream() {
  if (process_.state() != QProcess::NotRunning) kill();
}

bool FfmpegStream::start(const QString& program, const QStringList& arguments) {
  process_.setProgram(program);
  process_.setArguments(arguments);
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setReadChannel(QProcess::StandardOutput);
  process_.start(QIODevice::ReadOnly);
  if (process_.waitForStarted(kStartMs)) return true;
  kill();
  return false;
}

void FfmpegStream::readSlice(int sliceMs, const std::function<bool(const QByteArray&)>& consume) {
  if (process_.bytesAvailable() == 0 && process_.state() != QProcess::NotRunning) process_.waitForReadyRead(sliceMs);
  while (process_.bytesAvailable() > 0) {
    if (!consume(process_.read(kPiece))) break;
  }
  error_ += process_.readAllStandardError();
}

bool FfmpegStream::finished() const {
  return process_.state() == QProcess::NotRunning && process_.bytesAvailable() == 0;
}

bool FfmpegStream::exitedCleanly() const {
  return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

void FfmpegStream::kill() {
  process_.kill();
  process_.waitForFinished(kKillWaitMs);
}

}  // namespace sonmill
