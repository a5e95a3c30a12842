// One ffmpeg run whose raw output is consumed as it streams: waits in short
// slices, hands over pieces of at most 64 KiB, collects standard error and
// is killed on the caller's bound.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace sonmill {

class FfmpegStream {
 public:
  FfmpegStream() = default;
  ~FfmpegStream();
  FfmpegStream(const FfmpegStream&) = delete;
  FfmpegStream& operator=(const FfmpegStream&) = delete;

  // Standard input is the null device; false when the program did not start.
  bool start(const QString& program, const QStringList& arguments);
  // Waits up to `sliceMs` for output, then hands every available piece to
  // `consume` until none is left or `consume` returns false (stop reading
  // this slice); standard error is collected afterwards.
  void readSlice(int sliceMs, const std::function<bool(const QByteArray&)>& consume);
  // Stopped with nothing left to read.
  bool finished() const;
  bool exitedCleanly() const;
  const QByteArray& errorOutput() const { return error_; }
  void kill();

 private:
  QProcess process_;
  QByteArray error_;
};

// Splits a byte stream into whole records of `size` bytes, keeping a partial
// record for the next piece.
class RecordSplitter {
 public:
  explicit RecordSplitter(int size) : size_(size) {}
  template <class OnRecord>
  bool feed(const QByteArray& piece, OnRecord onRecord) {
    pending_ += piece;
    qsizetype at = 0;
    for (; pending_.size() - at >= size_; at += size_) {
      if (!onRecord(pending_.constData() + at)) {
        pending_.remove(0, at + size_);
        return false;
      }
    }
    pending_.remove(0, at);
    return true;
  }
  bool hasPartial() const { return !pending_.isEmpty(); }

 private:
  int size_;
  QByteArray pending_;
};

}  // namespace sonmill
