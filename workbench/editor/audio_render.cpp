// The edited output rendered to a staged file beside the destination,
// verified, and published without replacing anything.
#include "editor/audio_pipelines.h"

#include "inspection/technical_properties.h"
#include "inspection/tool_runner.h"
#include "worker/field_keys.h"
#include "worker/publish_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <optional>
#include <sys/stat.h>

namespace sonmill {
namespace {

constexpr int kSliceMs = 50;
constexpr int kKillWaitMs = 2000;
constexpr qint64 kRenderTimeMs = 600000;
constexpr qint64 kRenderErrorCap = 32768;
constexpr qint64 kRenderSizeCap = 4294967296;
const QString kBoundsMessage = QStringLiteral("Audio export cancelled or exceeded its bounds. Original preserved.");

struct Format {
  QString codec;
  QString probedCodec;
  qint64 durationSlackMs;
};

std::optional<Format> formatOf(const QString& suffix) {
  if (suffix == "wav") return Format{"pcm_s24le", "pcm_s24le", 5};
  if (suffix == "flac") return Format{"flac", "flac", 5};
  if (suffix == "mp3") return Format{"libmp3lame", "mp3", 100};
  return std::nullopt;
}

bool admissible(const QString& destination, const QString& source) {
  const QFileInfo target(destination);
  if (target.exists() || target.isSymLink() || !target.dir().exists()) return false;
  return target.absoluteFilePath() != QFileInfo(source).absoluteFilePath();
}

QStringList metadataArguments(const QVariantMap& metadata) {
  QStringList arguments;
  // QVariantMap iterates in ascending key order.
  for (auto it = metadata.begin(); it != metadata.end(); ++it) {
    if (!standardFieldKeys().contains(it.key())) continue;
    const QString key = it.key() == "year" ? QStringLiteral("date") : it.key();
    arguments << "-metadata" << key + "=" + it.value().toString();
  }
  return arguments;
}

// The process umask, read without setting it: other jobs may be creating
// files on other threads at this moment.
mode_t processUmask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      bool ok = false;
      const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
      if (ok) return static_cast<mode_t>(mask);
    }
  }
  return 022;
}

// Permissions a new file of this user gets, instead of the staging file's 0600.
bool openUpPermissions(const QString& path) {
  return ::chmod(QFile::encodeName(path).constData(), 0666 & ~processUmask()) == 0;
}

}  // namespace

AudioJobResult renderAudio(const FileSnapshot& source, const QVariantMap& metadata, const QList<EditSpan>& spans,
                           const EditEffects& effects, const QString& destination, const CancelFlagRef& cancel) {
  if (!admissible(destination, source.path))
    return AudioJobResult::failure(QStringLiteral(
        "Choose a new filename in an existing folder. Originals and existing files are protected."));
  const QString suffix = QFileInfo(destination).suffix().toLower();
  const std::optional<Format> format = formatOf(suffix);
  if (!format) return AudioJobResult::failure(QStringLiteral("Export with a .wav, .flac or .mp3 extension."));
  const QString graph = buildEditFilterGraph(spans, effects);
  const qint64 duration = totalSpanDuration(spans);
  const QString ffmpeg = findInspectionTool(QStringLiteral("ffmpeg"));
  if (graph.isEmpty() || duration < kMinEditDuration)
    return AudioJobResult::failure(QStringLiteral("Keep at least 10 ms of audio, in no more than 64 regions."));
  if (ffmpeg.isEmpty()) return AudioJobResult::failure(QStringLiteral("FFmpeg is required for audio export."));
  if (!sourceUnchanged(source.path, source.identity, cancel))
    return AudioJobResult::failure(QStringLiteral("Source changed or export cancelled. Reopen the file."));

  const AudioJobResult clip = analyzeAudioSelection(source, spans, effects, cancel, 0, -1, -1, false);
  if (!clip.ok) return clip;
  if (clip.peak > 1.000001)
    return AudioJobResult::failure(
        QStringLiteral("Export would clip. Lower Gain or use Peak Normalize. Original preserved."));

  StagingFile staged(QFileInfo(destination).absolutePath(), QStringLiteral(".sonmill-audio-"), QStringLiteral(".tmp"));
  if (!staged.isOpen()) return AudioJobResult::failure(QStringLiteral("Cannot stage the audio export."));

  QStringList arguments{"-nostdin", "-v", "error", "-y", "-protocol_whitelist", "file", "-i", source.path,
                        "-filter_complex", graph, "-map", "[out]", "-map_metadata", "-1"};
  arguments << metadataArguments(metadata) << "-c:a" << format->codec;
  if (suffix == "mp3") arguments << "-q:a" << "2";
  arguments << "-f" << suffix << staged.path();

  QProcess process;
  process.setProgram(ffmpeg);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(kKillWaitMs)) {
    process.kill();
    process.waitForFinished(kKillWaitMs);
    return AudioJobResult::failure(QStringLiteral("Cannot start audio export."));
  }
  QElapsedTimer clock;
  clock.start();
  QByteArray errors;
  while (!process.waitForFinished(kSliceMs)) {
    errors += process.readAllStandardError();
    if (process.state() == QProcess::NotRunning) break;
    if (cancelRequested(cancel) || clock.elapsed() > kRenderTimeMs || errors.size() > kRenderErrorCap ||
        QFileInfo(staged.path()).size() > kRenderSizeCap) {
      process.kill();
      process.waitForFinished(kKillWaitMs);
      return AudioJobResult::failure(kBoundsMessage);
    }
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return AudioJobResult::failure(QStringLiteral("Audio export failed. Original preserved."));

  const QVariantMap probed = inspectTechnicalProperties(staged.path(), cancel);
  const qint64 probedDuration = probed.value("durationMs").toLongLong();
  if (probedDuration < 1 || std::llabs(probedDuration - duration) > format->durationSlackMs)
    return AudioJobResult::failure(QStringLiteral("Export duration verification failed. Original preserved."));
  const qint64 sourceChannels = source.technical.value("channels").toLongLong();
  if (sourceChannels >= 1 && probed.value("channels").toLongLong() != sourceChannels)
    return AudioJobResult::failure(QStringLiteral("Export channel verification failed."));
  const qint64 sourceRate = source.technical.value("sampleRate").toLongLong();
  if (sourceRate >= 1 && probed.value("sampleRate").toLongLong() != sourceRate)
    return AudioJobResult::failure(
        QStringLiteral("This export codec cannot preserve the source sample rate. Choose WAV or FLAC."));
  if (probed.value("codec").toString() != format->probedCodec)
    return AudioJobResult::failure(QStringLiteral("Export codec verification failed."));
  if (!sourceUnchanged(source.path, source.identity, cancel))
    return AudioJobResult::failure(QStringLiteral("The source changed before publication. Export cancelled."));

  if (!openUpPermissions(staged.path()) || !staged.publish(destination))
    return AudioJobResult::failure(QStringLiteral("Cannot publish the export without overwriting an existing file."));
  AudioJobResult result;
  result.ok = true;
  result.outputPath = QFileInfo(destination).absoluteFilePath();
  result.durationMs = probedDuration;
  return result;
}

}  // namespace sonmill
