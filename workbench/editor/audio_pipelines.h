// The four background jobs that turn an opened source and its edit into
// audio facts or new audio files through ffmpeg, never touching the source:
// waveform, selection analysis, peak normalisation and render.
#pragma once

#include "editor/edit_timeline.h"
#include "worker/file_result.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

struct AudioJobResult {
  bool ok = false;
  QString message;
  QString outputPath;
  QVariantList peaks;
  qint64 durationMs = 0;
  double peak = 0;
  double gainDb = 0;
  QVariantList channels;
  QVariantMap spectrum;
  int sampleRate = 0;

  static AudioJobResult failure(const QString& text) {
    AudioJobResult result;
    result.message = text;
    return result;
  }
};

// The file at `path` (not a link) still has the SHA-256 digest `identity`.
bool sourceUnchanged(const QString& path, const QByteArray& identity, const CancelFlagRef& cancel);

// 2048 peaks in 0..1 of channel `channel` (0..31), or of all channels for -1.
AudioJobResult buildWaveform(const QString& path, const QByteArray& identity, const CancelFlagRef& cancel,
                             int channel);
// The waveform alone, for callers that prove the file unchanged themselves.
AudioJobResult decodeWaveform(const QString& path, const CancelFlagRef& cancel, int channel);

// Peak, RMS and DC per channel of output [startMs, endMs) (end -1: the
// output's end), optionally with the spectrum map.
AudioJobResult analyzeAudioSelection(const FileSnapshot& source, const QList<EditSpan>& spans,
                                     const EditEffects& effects, const CancelFlagRef& cancel, qint64 startMs,
                                     qint64 endMs, int channel, bool spectrum);

// The gain that brings the edited output's peak to `targetDbfs`.
AudioJobResult peakNormalize(const FileSnapshot& source, const QList<EditSpan>& spans, EditEffects effects,
                             const CancelFlagRef& cancel, double targetDbfs);

// The edited output as a new WAV, FLAC or MP3 file at `destination`,
// verified and published without replacing anything.
AudioJobResult renderAudio(const FileSnapshot& source, const QVariantMap& metadata, const QList<EditSpan>& spans,
                           const EditEffects& effects, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
