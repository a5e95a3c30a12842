// The session's five background jobs and how their results are applied.
#include "bundle/bundle_session.h"

#include "bundle/bundle_jobs.h"
#include "bundle/bundle_mix.h"
#include "bundle/bundle_save.h"

#include <QFileInfo>
#include <QImage>
#include <QMediaPlayer>
#include <QtConcurrent/QtConcurrentRun>

using namespace sonmill;

namespace {

BundleSession::JobResult fromBundle(const BundleResult& result) {
  return {result.ok, result.message, result.savedPath, result.bundle, {}};
}

BundleSession::JobResult fromRender(const AudioJobResult& render) {
  BundleSession::JobResult result;
  result.render = render;
  return result;
}

const char* kindName(int kind) {
  static const char* const names[] = {"open", "preview", "save", "export", "analyze"};
  return names[kind];
}

}  // namespace

void BundleSession::startJob(Job kind, const QString& runningStatus,
                             std::function<JobResult(const CancelFlagRef&)> body) {
  cancel_ = std::make_shared<JobCancelFlag>(false);
  watcher_.disconnect(this);
  connect(&watcher_, &QFutureWatcher<JobResult>::finished, this, [this, kind] { finishJob(kind); });
  watcher_.setFuture(QtConcurrent::run([body = std::move(body), token = cancel_] { return body(token); }));
  status_ = runningStatus;
  emit changed();
}

void BundleSession::open(const QUrl& url) {
  if (busy() || !url.isLocalFile()) return;
  startJob(Job::Open, QStringLiteral("Opening tracks and checking bundle assets\u2026"),
           [path = url.toLocalFile()](const CancelFlagRef& token) { return fromBundle(openRecordingBundle(path, token)); });
}

void BundleSession::preview() {
  if (!loadedAndIdle()) return;
  clearPreview();
  previewFolder_ = std::make_unique<QTemporaryDir>();
  if (!previewFolder_->isValid()) {
    previewFolder_.reset();
    report(QStringLiteral("Cannot create a temporary mix folder."));
    return;
  }
  startJob(Job::Preview, QStringLiteral("Rendering and checking the mix\u2026"),
           [bundle = bundle_, plan = plan_, output = previewFolder_->filePath("mix.wav"),
            allow = allowUnsupported_](const CancelFlagRef& token) {
             return fromRender(renderBundleMix(bundle, plan, output, allow, token));
           });
}

void BundleSession::saveCopy(const QUrl& destination) {
  if (!loadedAndIdle() || !destination.isLocalFile()) return;
  startJob(Job::Save, QStringLiteral("Copying and verifying bundle assets\u2026"),
           [bundle = bundle_, plan = plan_, path = destination.toLocalFile()](const CancelFlagRef& token) {
             return fromBundle(saveBundleCopy(bundle, plan, path, token));
           });
}

void BundleSession::exportTo(const QUrl& destination) {
  if (!loadedAndIdle() || !destination.isLocalFile()) return;
  startJob(Job::Export, QStringLiteral("Rendering and verifying mix export\u2026"),
           [bundle = bundle_, plan = plan_, path = destination.toLocalFile(),
            allow = allowUnsupported_](const CancelFlagRef& token) {
             return fromRender(exportBundleMix(bundle, plan, path, allow, token));
           });
}

// The channel argument is kept for callers; a lane analysis always measures
// the selected track.
void BundleSession::analyzeSelection(bool mix, int) {
  if (!loadedAndIdle() || selectionStart_ >= selectionEnd_) return;
  const bool lane = selectedTrack_ >= 0 && selectedTrack_ < bundle_.tracks.size() &&
                    bundle_.tracks[selectedTrack_].available;
  if (!mix && !lane) {
    report(QStringLiteral("Choose a captured lane for analysis."));
    return;
  }
  const QString label = mix ? fileName() + QStringLiteral(" \u00b7 rendered mix") : bundle_.tracks[selectedTrack_].name;
  metrics_ = {{"start", selectionStart_}, {"end", selectionEnd_}, {"processed", mix}, {"file", label}};
  emit metricsChanged();
  const BundleAnalysisRequest request{mix, selectedTrack_, selectionStart_, selectionEnd_, allowUnsupported_, true};
  startJob(Job::Analyze,
           mix ? QStringLiteral("Rendering mix for selection analysis\u2026") : QStringLiteral("Analyzing selected lane\u2026"),
           [bundle = bundle_, plan = plan_, request](const CancelFlagRef& token) {
             return fromRender(analyzeBundleSelection(bundle, plan, request, token));
           });
}

void BundleSession::applyOpened(const BundleModel& bundle) {
  clearPreview();
  bundle_ = bundle;
  plan_ = savedPlan_ = bundle_.plan;
  undo_.clear();
  redo_.clear();
  selectedTrack_ = 0;
  playhead_ = selectionStart_ = selectionEnd_ = 0;
  allowUnsupported_ = false;
  clip_.clear();
  clipboardToken_.clear();
  lastRendererRevision_ = -1;
  rebuildTrackRows();
  publishFrame(QImage());
  refreshCdgFrame();
  status_ = QStringLiteral("Bundle ready \u00b7 trim/cut keeps tracks and CDG together.");
  emit opened();
  emit cdgChanged();
}

void BundleSession::finishJob(Job kind) {
  const JobResult result = watcher_.result();
  const bool bundleJob = kind == Job::Open || kind == Job::Save;
  const bool ok = bundleJob ? result.ok : result.render.ok;
  if (!ok) {
    status_ = !result.message.isEmpty() ? result.message : result.render.message;
    if (kind == Job::Preview) clearPreview();
  } else {
    switch (kind) {
      case Job::Open:
        applyOpened(result.bundle);
        break;
      case Job::Preview:
        player_->setSource(QUrl::fromLocalFile(result.render.outputPath));
        status_ = QStringLiteral("Mix preview ready \u00b7 EQ and track levels are applied.");
        onMediaStatus();
        break;
      case Job::Save:
        savedPlan_ = plan_;
        status_ = QStringLiteral("Saved bundle copy \u00b7 ") + result.savedPath;
        break;
      case Job::Analyze:
        metrics_.insert("frequency", result.render.spectrum);
        metrics_.insert("channels", result.render.channels);
        metrics_.insert("sampleRate", result.render.sampleRate);
        metricsStale_ = false;
        emit metricsChanged();
        status_ = QStringLiteral("Selection analysis ready \u00b7 frozen to this lane or mix.");
        break;
      case Job::Export:
        status_ = QStringLiteral("Mix exported \u00b7 ") + result.render.outputPath;
        break;
    }
  }
  emitAll();
  emit operationFinished(QString::fromLatin1(kindName(static_cast<int>(kind))), ok);
}
