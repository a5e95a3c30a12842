#include "bundle/bundle_jobs.h"

#include "bundle/bundle_mix.h"
#include "bundle/bundle_open.h"
#include "inspection/technical_properties.h"
#include "worker/file_digest.h"
#include "worker/publish_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace sonmill {
namespace {

FileSnapshot renderedSnapshot(const QString& path, const CancelFlagRef& cancel) {
  FileSnapshot snapshot;
  snapshot.path = path;
  snapshot.identity = fileSha256(path, cancel);
  return snapshot;
}

}  // namespace

AudioJobResult exportBundleMix(const BundleModel& bundle, const BundleEditPlan& plan, const QString& destination,
                               bool allowUnsupported, const CancelFlagRef& cancel) {
  const QFileInfo target(destination);
  const QString folder = target.absolutePath();
  if (target.exists() || target.isSymLink() || !QFileInfo(folder).isDir() || !outsideBundle(bundle.rootPath, folder))
    return bundleRenderFailure(QStringLiteral("Choose a new mix file outside the bundle."));
  QTemporaryDir staging(folder + QStringLiteral("/.sonmill-mix-export-XXXXXX"));
  if (!staging.isValid()) return bundleRenderFailure(QStringLiteral("Cannot stage the mix."));
  const AudioJobResult mix = renderBundleMix(bundle, plan, staging.filePath("mix.wav"), allowUnsupported, cancel);
  if (!mix.ok) return mix;
  FileSnapshot source = renderedSnapshot(mix.outputPath, cancel);
  source.technical = inspectTechnicalProperties(mix.outputPath, cancel);
  const QString encodedPath = staging.filePath("export." + target.suffix().toLower());
  AudioJobResult encoded =
      renderAudio(source, {}, {EditSpan{0, mix.durationMs}}, EditEffects{}, encodedPath, cancel);
  if (!encoded.ok) return encoded;
  if (!bundleUnchanged(bundle, cancel) || !publishWithoutReplacing(encodedPath, target.absoluteFilePath()))
    return bundleRenderFailure(QStringLiteral("Bundle changed, or mix publication failed. Original preserved."));
  encoded.outputPath = target.absoluteFilePath();
  encoded.peak = mix.peak;
  return encoded;
}

AudioJobResult analyzeBundleSelection(const BundleModel& bundle, const BundleEditPlan& plan,
                                      const BundleAnalysisRequest& request, const CancelFlagRef& cancel) {
  if (!bundleUnchanged(bundle, cancel))
    return bundleRenderFailure(QStringLiteral("Bundle changed or analysis cancelled."));
  QTemporaryDir scratch;
  FileSnapshot source;
  QList<EditSpan> spans = plan.spans;
  int channel = -1;
  if (request.mix) {
    if (!scratch.isValid()) return bundleRenderFailure(QStringLiteral("Cannot create temporary analysis folder."));
    const AudioJobResult mix =
        renderBundleMix(bundle, plan, scratch.filePath("mix.wav"), request.allowUnsupported, cancel);
    if (!mix.ok) return mix;
    source = renderedSnapshot(mix.outputPath, cancel);
    spans = {EditSpan{0, mix.durationMs}};
  } else {
    if (request.track < 0 || request.track >= bundle.tracks.size())
      return bundleRenderFailure(QStringLiteral("Choose a captured lane for analysis."));
    const BundleTrack& track = bundle.tracks[request.track];
    source.path = bundle.rootPath + "/" + track.path;
    for (const BundleAsset& asset : bundle.assets)
      if (asset.relativePath == track.path) source.identity = asset.sha256;
    channel = track.channel;
  }
  const AudioJobResult result = analyzeAudioSelection(source, spans, EditEffects{}, cancel, request.start, request.end,
                                                      channel, request.spectrum);
  if (!bundleUnchanged(bundle, cancel)) return bundleRenderFailure(QStringLiteral("Bundle changed during analysis."));
  return result;
}

}  // namespace sonmill
