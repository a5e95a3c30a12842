#include "bundle/bundle_mix.h"

#include "bundle/bundle_eq.h"
#include "bundle/bundle_open.h"
#include "bundle/bundle_plan.h"
#include "editor/ffmpeg_stream.h"
#include "inspection/technical_properties.h"
#include "inspection/tool_runner.h"
#include "worker/file_digest.h"
#include "worker/publish_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <map>

namespace sonmill {
namespace {

constexpr int kSliceMs = 50;
constexpr int kStageSliceMs = 30;
constexpr qint64 kRunTimeMs = 600000;
constexpr qint64 kErrorCap = 32768;
constexpr qint64 kMixSizeCap = 4294967296;
constexpr qint64 kStageFrameCap = 536870912;
constexpr int kFrameBytes = 8;

QString trackInput(const BundleModel& bundle, const BundleTrack& track) { return bundle.rootPath + "/" + track.path; }

QString panFilter(int channel) { return QStringLiteral("pan=stereo|c0=c%1|c1=c%1").arg(channel); }

// Runs a block of decoded frames through the processor, applying each EQ
// point exactly at its frame; false on a non-finite sample.
bool equaliseFrames(float* samples, qint64 count, qint64 firstFrame, const QList<EqPoint>& points, qsizetype& nextPoint,
                    BundleEqProcessor& eq) {
  for (qint64 i = 0; i < count * 2; ++i)
    if (!std::isfinite(samples[i])) return false;
  qint64 done = 0;
  while (done < count) {
    const qint64 frame = firstFrame + done;
    while (nextPoint < points.size() && points[nextPoint].sourceTime * 48 <= frame) {
      const QList<double>& gains = points[nextPoint++].gains;
      eq.configure(48000, 2, std::vector<double>(gains.begin(), gains.end()));
    }
    qint64 run = count - done;
    if (nextPoint < points.size()) run = std::min(run, points[nextPoint].sourceTime * 48 - frame);
    eq.process(samples + done * 2, static_cast<std::size_t>(run), 2);
    done += run;
  }
  return true;
}

}  // namespace

AudioJobResult bundleRenderFailure(const QString& message) { return AudioJobResult::failure(message); }

bool trackAudible(const BundleModel& bundle, const BundleEditPlan& plan, int index) {
  if (index < 0 || index >= bundle.tracks.size() || index >= plan.mix.size()) return false;
  const bool anySolo = std::any_of(plan.mix.begin(), plan.mix.end(), [](const TrackMix& m) { return m.solo; });
  const TrackMix& mix = plan.mix[index];
  return bundle.tracks[index].available && !mix.mute && (!anySolo || mix.solo);
}

bool outsideBundle(const QString& rootPath, const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  const QString root = QFileInfo(rootPath).canonicalFilePath();
  if (canonical.isEmpty() || root.isEmpty()) return false;
  return canonical != root && !canonical.startsWith(root + "/");
}

QString buildBundleMixGraph(const BundleModel& bundle, const BundleEditPlan& plan, const QMap<int, QString>& staged,
                            QStringList& inputArguments, QString& message) {
  // std::map orders the inputs by their path texts, code unit by code unit.
  std::map<QString, QList<int>> inputs;
  for (int n = 0; n < bundle.tracks.size(); ++n) {
    if (!trackAudible(bundle, plan, n)) continue;
    inputs[staged.contains(n) ? staged.value(n) : trackInput(bundle, bundle.tracks[n])].append(n);
  }
  if (inputs.empty()) {
    message = QStringLiteral("Unmute an available audio track.");
    return {};
  }
  const QString edit = buildEditFilterGraph(plan.spans, EditEffects{});
  if (edit.isEmpty()) {
    message = QStringLiteral("Keep at least 10 ms of audio, in no more than 64 regions.");
    return {};
  }
  QStringList chains;
  QString mix;
  int input = 0;
  inputArguments.clear();
  for (const auto& [path, tracks] : inputs) {
    const bool stage = staged.contains(tracks.first());
    if (stage) inputArguments << "-f" << "f32le" << "-ar" << "48000" << "-ac" << "2";
    inputArguments << "-protocol_whitelist" << "file" << "-i" << path;
    QString split = QStringLiteral("[%1:a:0]asplit=%2").arg(input++).arg(tracks.size());
    for (const int n : tracks) split += QStringLiteral("[source%1]").arg(n);
    chains << split;
    for (const int n : tracks) {
      const BundleTrack& track = bundle.tracks[n];
      QString chain = QStringLiteral("[source%1]").arg(n);
      if (track.channel >= 0 && !stage) chain += panFilter(track.channel) + ",";
      chain += QStringLiteral("aresample=48000,aformat=sample_fmts=flt:channel_layouts=stereo,asetpts=PTS-STARTPTS");
      chain += QStringLiteral(",volume=%1dB,apad,atrim=duration=%2[t%3]")
                   .arg(QString::number(plan.mix[n].gainDb, 'g', 6), filterSeconds(bundle.sourceDuration))
                   .arg(n);
      chains << chain;
      mix += QStringLiteral("[t%1]").arg(n);
    }
  }
  const int count = static_cast<int>(mix.count(QLatin1Char('[')));
  chains << mix + QStringLiteral("amix=inputs=%1:normalize=0:duration=longest:dropout_transition=0[mix]").arg(count);
  chains << QString(edit).replace(QStringLiteral("[0:a:0]"), QStringLiteral("[mix]"));
  return chains.join(QLatin1Char(';'));
}

bool stageTrackEq(const BundleModel& bundle, const BundleTrack& track, const TrackMix& mix, const QString& stagePath,
                  const CancelFlagRef& cancel, QString& message) {
  QStringList arguments{"-nostdin", "-v", "error", "-protocol_whitelist", "file", "-i", trackInput(bundle, track),
                        "-map", "0:a:0", "-vn"};
  if (track.channel >= 0) arguments << "-af" << panFilter(track.channel);
  arguments << "-ac" << "2" << "-ar" << "48000" << "-f" << "f32le" << "-";

  QFile stage(stagePath);
  if (!stage.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
    message = QStringLiteral("Cannot stage EQ audio.");
    return false;
  }
  FfmpegStream decoder;
  if (!decoder.start(findInspectionTool(QStringLiteral("ffmpeg")), arguments)) {
    message = QStringLiteral("Cannot decode EQ input.");
    return false;
  }
  BundleEqProcessor eq;
  eq.configure(48000, 2, std::vector<double>(kBundleEqFrequencies.size(), 0.0));
  QElapsedTimer clock;
  clock.start();
  QByteArray pending;
  qint64 frames = 0;
  qsizetype nextPoint = 0;
  QString failure;
  const auto bounded = [&] {
    return cancelRequested(cancel) || clock.elapsed() > kRunTimeMs || frames > kStageFrameCap ||
           decoder.errorOutput().size() > kErrorCap;
  };
  while (failure.isEmpty()) {
    decoder.readSlice(kStageSliceMs, [&](const QByteArray& piece) {
      pending += piece;
      const qint64 whole = pending.size() / kFrameBytes;
      if (whole > 0) {
        float* samples = reinterpret_cast<float*>(pending.data());
        if (!equaliseFrames(samples, whole, frames, mix.eqPoints, nextPoint, eq)) {
          failure = QStringLiteral("Non-finite EQ source.");
          return false;
        }
        if (stage.write(pending.constData(), whole * kFrameBytes) != whole * kFrameBytes) {
          failure = QStringLiteral("Cannot write EQ stage.");
          return false;
        }
        pending.remove(0, whole * kFrameBytes);
        frames += whole;
      }
      return !bounded();
    });
    if (!failure.isEmpty()) break;
    if (bounded()) failure = QStringLiteral("EQ render cancelled or exceeded its bounds.");
    else if (decoder.finished()) break;
  }
  if (!failure.isEmpty()) {
    decoder.kill();
    message = failure;
    return false;
  }
  if (!decoder.exitedCleanly() || frames == 0 || !pending.isEmpty() || !stage.flush()) {
    message = QStringLiteral("Cannot decode the EQ track.");
    return false;
  }
  return true;
}

AudioJobResult renderBundleMix(const BundleModel& bundle, const BundleEditPlan& plan, const QString& outputPath,
                               bool allowUnsupported, const CancelFlagRef& cancel) {
  QString message;
  if (!validateBundleEditPlan(bundle, plan, message)) return bundleRenderFailure(message);
  if (!bundle.warnings.isEmpty() && !allowUnsupported)
    return bundleRenderFailure(
        QStringLiteral("Review the unapplied effects and enable Preview without those effects first."));
  const QFileInfo output(outputPath);
  const QString folder = output.absolutePath();
  if (output.exists() || output.isSymLink() || !QFileInfo(folder).isDir() || !outsideBundle(bundle.rootPath, folder))
    return bundleRenderFailure(QStringLiteral("Choose a new mix file outside the bundle."));
  if (!bundleUnchanged(bundle, cancel))
    return bundleRenderFailure(QStringLiteral("Bundle changed or render cancelled. Reopen it."));
  const QString ffmpeg = findInspectionTool(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return bundleRenderFailure(QStringLiteral("FFmpeg is required for bundle playback."));

  QTemporaryDir staging(folder + QStringLiteral("/.sonmill-eq-XXXXXX"));
  if (!staging.isValid()) return bundleRenderFailure(QStringLiteral("Cannot stage EQ processing."));
  QMap<int, QString> staged;
  for (int n = 0; n < bundle.tracks.size(); ++n) {
    if (!trackAudible(bundle, plan, n) || plan.mix[n].eqPoints.isEmpty()) continue;
    const QString stagePath = staging.filePath(QStringLiteral("track-%1.f32").arg(n));
    if (!stageTrackEq(bundle, bundle.tracks[n], plan.mix[n], stagePath, cancel, message))
      return bundleRenderFailure(message);
    staged.insert(n, stagePath);
  }
  QStringList inputs;
  const QString graph = buildBundleMixGraph(bundle, plan, staged, inputs, message);
  if (graph.isEmpty()) return bundleRenderFailure(message);

  StagingFile mixFile(folder, QStringLiteral(".sonmill-mix-"), QStringLiteral(".wav"));
  if (!mixFile.isOpen()) return bundleRenderFailure(QStringLiteral("Cannot stage the mix."));
  QStringList arguments{"-nostdin", "-v", "error", "-y"};
  arguments << inputs << "-filter_complex" << graph << "-map" << "[out]" << "-map_metadata" << "-1" << "-c:a"
            << "pcm_f32le" << "-f" << "wav" << mixFile.path();
  FfmpegStream mixer;
  if (!mixer.start(ffmpeg, arguments)) return bundleRenderFailure(QStringLiteral("Cannot start bundle rendering."));
  QElapsedTimer clock;
  clock.start();
  while (!mixer.finished()) {
    mixer.readSlice(kSliceMs, [](const QByteArray&) { return true; });
    if (cancelRequested(cancel) || clock.elapsed() > kRunTimeMs || mixer.errorOutput().size() > kErrorCap ||
        QFileInfo(mixFile.path()).size() > kMixSizeCap) {
      mixer.kill();
      return bundleRenderFailure(QStringLiteral("Bundle rendering cancelled or exceeded its bounds."));
    }
  }
  if (!mixer.exitedCleanly())
    return bundleRenderFailure(QStringLiteral("Bundle mix failed: ") + QString::fromUtf8(mixer.errorOutput().left(1024)));

  const qint64 duration = totalSpanDuration(plan.spans);
  const QVariantMap probed = inspectTechnicalProperties(mixFile.path(), cancel);
  if (std::llabs(probed.value("durationMs").toLongLong() - duration) > 5 || probed.value("channels").toInt() != 2 ||
      probed.value("sampleRate").toInt() != 48000 || probed.value("codec").toString() != "pcm_f32le")
    return bundleRenderFailure(QStringLiteral("Bundle mix properties failed verification."));

  FileSnapshot rendered;
  rendered.path = mixFile.path();
  rendered.identity = fileSha256(mixFile.path(), cancel);
  const AudioJobResult measured =
      analyzeAudioSelection(rendered, {EditSpan{0, duration}}, EditEffects{}, cancel, 0, -1, -1, false);
  if (!measured.ok) return measured;
  if (measured.peak > 1.000001)
    return bundleRenderFailure(QStringLiteral("Mix would clip. Lower track gains or EQ boosts before playback/export."));
  if (!bundleUnchanged(bundle, cancel))
    return bundleRenderFailure(QStringLiteral("Bundle changed before mix publication."));
  if (!mixFile.publish(output.absoluteFilePath()))
    return bundleRenderFailure(QStringLiteral("Cannot publish the new mix without replacing a file."));
  AudioJobResult result;
  result.ok = true;
  result.outputPath = output.absoluteFilePath();
  result.durationMs = duration;
  result.peak = measured.peak;
  return result;
}

}  // namespace sonmill
