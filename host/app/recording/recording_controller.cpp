#include "recording/recording_controller.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "creation_log/creation_log.h"
#include "multitrack/multitrack_recorder.h"
#include "recording/recording_capabilities.h"
#include "recording/recording_formats.h"
#include "recording_bundle/bundle_creation.h"
#include "recording_bundle/original_assets.h"

namespace kolo::qtquick {
namespace {

constexpr int kRecordingSampleRate = 48000;
// "Kolo Recording <stamp>.flac", or with a counter when a take of that
// second exists: a quick stop and start must never replace the last take.
QString freeTakePath(const QString& destination, const QString& stamp) {
  const QDir folder(destination);
  QString candidate = folder.filePath(QStringLiteral("Kolo Recording %1.flac").arg(stamp));
  for (int counter = 2; QFileInfo::exists(candidate) || QFileInfo::exists(candidate + QStringLiteral(".json")); ++counter)
    candidate = folder.filePath(QStringLiteral("Kolo Recording %1-%2.flac").arg(stamp).arg(counter));
  return candidate;
}

QString pathFromUrlText(const QString& text) {
  const QUrl url(text);
  return url.isValid() && url.scheme() == QStringLiteral("file") ? url.toLocalFile() : text;
}

}  // namespace

QString recordingPlanError(int tracks) {
  constexpr int kMaxFlacTracks = 8;  // libFLAC's channel limit
  if (tracks <= kMaxFlacTracks) return {};
  return QStringLiteral("%1 tracks are planned but a FLAC take holds at most %2; turn off audio inputs or app sources")
      .arg(tracks)
      .arg(kMaxFlacTracks);
}

KoloRecordingController::KoloRecordingController(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloRecordingController"));
}

QVariantMap KoloRecordingController::capabilities() const { return recordingCapabilitiesJson().toVariantMap(); }

void KoloRecordingController::setStatus(const QString& text) {
  status_ = text;
  emit statusChanged(text);
  emit changed();
}

void KoloRecordingController::showDialog() {
  dialogVisible_ = true;
  setStatus(QStringLiteral("Recording visible"));
}

void KoloRecordingController::hideDialog() {
  dialogVisible_ = false;
  setStatus(QStringLiteral("Recording hidden"));
}

bool KoloRecordingController::setDestinationFolder(const QString& value) {
  const QString trimmed = value.trimmed();
  QString candidate = trimmed.isEmpty() ? QString() : pathFromUrlText(trimmed);
  if (!candidate.isEmpty() && QDir::isRelativePath(candidate)) {
    setStatus(QStringLiteral("Recording folder must be an absolute path"));
    return false;
  }
  if (!candidate.isEmpty()) candidate = QDir::cleanPath(candidate);
  if (candidate == settings_.destinationFolder) return false;
  settings_.destinationFolder = candidate;
  setStatus(QStringLiteral("Recording destination updated"));
  emit settingsChanged();
  return true;
}

bool KoloRecordingController::setDestinationFolderUrl(const QString& url) {
  return setDestinationFolder(pathFromUrlText(url));
}

bool KoloRecordingController::resetDestinationFolder() { return setDestinationFolder(QString()); }

bool KoloRecordingController::setDefaultFormat(const QString& value) {
  const QString format = normalizeRecordingFormat(value);
  if (format == settings_.defaultFormat) return false;
  settings_.defaultFormat = format;
  setStatus(QStringLiteral("Recording format updated"));
  emit settingsChanged();
  return true;
}

bool KoloRecordingController::setSwitch(bool RecordingSettings::*member, bool value) {
  if (settings_.*member == value) return false;
  settings_.*member = value;
  emit changed();
  emit settingsChanged();
  return true;
}

bool KoloRecordingController::setSplitTracks(bool value) { return setSwitch(&RecordingSettings::splitTracks, value); }
bool KoloRecordingController::setIncludeDeviceInputs(bool value) {
  return setSwitch(&RecordingSettings::includeDeviceInputs, value);
}
bool KoloRecordingController::setIncludeAppSources(bool value) {
  return setSwitch(&RecordingSettings::includeAppSources, value);
}
bool KoloRecordingController::setAutoStartWithPerformance(bool value) {
  return setSwitch(&RecordingSettings::autoStartWithPerformance, value);
}
bool KoloRecordingController::setOpenFolderAfterStop(bool value) {
  return setSwitch(&RecordingSettings::openFolderAfterStop, value);
}

bool KoloRecordingController::openDestinationFolderPath() {
  const QString folder = destinationFolder();
  if (!QDir().mkpath(folder)) {
    setStatus(QStringLiteral("Could not create recording folder"));
    return false;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  return true;
}

void KoloRecordingController::openDestinationFolder() {
  if (openDestinationFolderPath()) setStatus(QStringLiteral("Recording folder opened"));
}

void KoloRecordingController::openPreview() {
  if (lastFilePath_.isEmpty() || !QFileInfo::exists(lastFilePath_)) {
    setStatus(QStringLiteral("No recording take exists yet"));
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(lastFilePath_));
  setStatus(QStringLiteral("Recording preview opened"));
}

void KoloRecordingController::setCurrentKaraokeAssets(const QString& karaokePath, const QString& cdgPath) {
  const auto stored = [](const QString& path) {
    return path.trimmed().isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  };
  const QString song = stored(karaokePath);
  const QString cdg = stored(cdgPath);
  if (song == songPath_ && cdg == cdgPath_) return;
  songPath_ = song;
  cdgPath_ = cdg;
  emit changed();
}

bool KoloRecordingController::startBundle(const QString& destination, const QString& stamp,
                                          const QList<RecordingSource>& sources, QString& takePath) {
  const QString folder = recording::reserveRecordingBundleFolder(destination, stamp);
  if (folder.isEmpty()) {
    setStatus(QStringLiteral("Recording bundle failed: %1")
                  .arg(QStringLiteral("Could not create recording bundle folder: %1").arg(destination)));
    return false;
  }
  QString error;
  const QList<recording::OriginalAsset> assets = recording::collectOriginalKaraokeAssets(songPath_, cdgPath_, &error);
  if (!error.isEmpty()) {
    QDir().rmdir(folder);
    setStatus(QStringLiteral("Recording bundle failed: %1").arg(error));
    return false;
  }
  const recording::RecordingBundleResult result =
      recording::createRecordingBundle({folder, assets, sources, kRecordingSampleRate});
  if (!result.ok) {
    setStatus(QStringLiteral("Recording bundle failed: %1").arg(result.error));
    return false;
  }
  bundlePath_ = result.bundlePath;
  takePath = result.capturePath;
  return true;
}

void KoloRecordingController::start() {
  if (armed_) return;
  if (!isActiveRecorderFormat(settings_.defaultFormat)) {
    setStatus(QStringLiteral("Recording currently supports Kolo bundles and FLAC only"));
    return;
  }
  if (!recorder_) {
    recorder_ = new KoloMultitrackRecorder(this);
    connect(recorder_, &KoloMultitrackRecorder::stopped, this, &KoloRecordingController::handleRecorderStopped);
  }
  const QString destination = destinationFolder();
  if (!QDir().mkpath(destination)) {
    setStatus(QStringLiteral("Could not create recording folder"));
    return;
  }
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QList<RecordingSource> sources = recordingSourceList(settings_.includeDeviceInputs, settings_.includeAppSources);
  // Refused before anything is written: the encoder would refuse it anyway.
  const QString planError = recordingPlanError(static_cast<int>(sources.size()));
  if (!planError.isEmpty()) {
    setStatus(QStringLiteral("Recording failed: %1").arg(planError));
    return;
  }
  QString takePath = freeTakePath(destination, stamp);
  bundlePath_.clear();
  bundleMode_ = settings_.defaultFormat == QStringLiteral("kolo-bundle");
  if (bundleMode_ && !startBundle(destination, stamp, sources, takePath)) {
    bundleMode_ = false;
    return;
  }
  RecordingTakeRequest request;
  request.outputPath = takePath;
  request.format = QStringLiteral("flac");
  request.sources = sources;
  request.sampleRate = kRecordingSampleRate;
  if (!recorder_->start(request)) {
    // Nothing was recorded: the copies of the song's files go with the bundle.
    if (bundleMode_) QDir(bundlePath_).removeRecursively();
    bundleMode_ = false;
    bundlePath_.clear();
    setStatus(QStringLiteral("Recording failed: %1").arg(recorder_->errorString()));
    return;
  }
  armed_ = true;
  lastFilePath_ = bundleMode_ ? bundlePath_ : takePath;
  trackRows_ = recorder_->trackRows();
  setStatus(bundleMode_ ? QStringLiteral("Recording Kolo bundle: %1").arg(QFileInfo(bundlePath_).fileName())
                        : QStringLiteral("Recording FLAC: %1").arg(QFileInfo(takePath).fileName()));
}

void KoloRecordingController::stop() {
  if (recorder_ && recorder_->isRunning())
    recorder_->stop();
  else
    armed_ = false;
  if (settings_.openFolderAfterStop && !lastFilePath_.isEmpty())
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(lastFilePath_).absolutePath()));
  emit changed();
}

void KoloRecordingController::handleRecorderStopped(const QString& outputPath, bool ok, const QString& errorString) {
  armed_ = false;
  trackRows_ = recorder_ ? recorder_->trackRows() : QVariantList();
  bool success = ok;
  QString finalizeError;
  if (bundleMode_) {
    const recording::RecordingBundleFinalization finalization{
        bundlePath_, outputPath, trackRows_, recorder_->framesWritten(), recorder_->sampleRate(),
        recorder_->trackCount(), errorString, ok};
    if (!recording::finalizeRecordingBundle(finalization, &finalizeError)) success = false;
  }
  lastFilePath_ = bundleMode_ ? bundlePath_ : outputPath;
  bundleMode_ = false;
  bundlePath_.clear();
  if (success)
    setStatus(QStringLiteral("Recording saved: %1").arg(QFileInfo(lastFilePath_).fileName()));
  else
    setStatus(QStringLiteral("Recording failed: %1").arg(finalizeError.isEmpty() ? errorString : finalizeError));
}

}  // namespace kolo::qtquick
