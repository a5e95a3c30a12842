#include "recording_bundle/bundle_creation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSysInfo>

#include <cerrno>
#include <functional>
#include <vector>

#include "media/regular_file.h"
#include "multitrack/take_file.h"
#include "private_files/atomic_file.h"
#include "recording_bundle/bundle_format.h"

namespace kolo::recording {
namespace {

const QStringList kBundleFolders{QStringLiteral("original-media"), QStringLiteral("capture"),
                                 QStringLiteral("automation"), QStringLiteral("analysis"), QStringLiteral("exports")};

// Candidate bundle folder names in order until `accept` takes one.
QString firstBundleName(const QString& destination, const QString& label, const std::function<int(const QString&)>& accept) {
  QString stamp = label.trimmed();
  if (stamp.isEmpty()) stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QString base = QStringLiteral("Kolo Recording %1").arg(stamp);
  const QDir folder(destination);
  QString candidate = folder.filePath(base + QStringLiteral(".kolo"));
  for (int counter = 2;; ++counter) {
    const int verdict = accept(candidate);
    if (verdict > 0) return candidate;
    if (verdict < 0) return {};
    candidate = folder.filePath(QStringLiteral("%1-%2.kolo").arg(base).arg(counter));
  }
}

// Copies from the opened descriptor: a FIFO or link swapped in after the
// collection never blocks or redirects the copy.
bool copyRegularFile(const core::RegularFile& source, const QString& target) {
  QFile::remove(target);
  const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) return false;
  uint64_t copied = 0;
  bool ok = true;
  while (ok && copied < source.size()) {
    off64_t in = static_cast<off64_t>(copied);
    const ssize_t got = ::copy_file_range(source.descriptor(), &in, out, nullptr, source.size() - copied, 0);
    if (got > 0) {
      copied += static_cast<uint64_t>(got);
      continue;
    }
    if (got == 0) break;
    // Older kernels and some file systems refuse: copy through a buffer.
    std::vector<uint8_t> block(1 << 20);
    while (copied < source.size()) {
      const int64_t read = source.readAt(copied, block);
      if (read <= 0 || ::write(out, block.data(), static_cast<size_t>(read)) != read) {
        ok = false;
        break;
      }
      copied += static_cast<uint64_t>(read);
    }
  }
  ok = ok && copied == source.size();
  return ::close(out) == 0 && ok;
}

QJsonObject deviceJson() {
  return {{QStringLiteral("platform"), QSysInfo::prettyProductName()},
          {QStringLiteral("kernel"), QSysInfo::kernelType()},
          {QStringLiteral("kernelVersion"), QSysInfo::kernelVersion()},
          {QStringLiteral("cpuArchitecture"), QSysInfo::currentCpuArchitecture()}};
}

}  // namespace

QString uniqueRecordingBundlePath(const QString& destination, const QString& label) {
  return firstBundleName(destination, label, [](const QString& candidate) { return QFileInfo::exists(candidate) ? 0 : 1; });
}

QString reserveRecordingBundleFolder(const QString& destination, const QString& label) {
  return firstBundleName(destination, label, [](const QString& candidate) {
    if (::mkdir(QFile::encodeName(candidate).constData(), 0755) == 0) return 1;
    return errno == EEXIST ? 0 : -1;
  });
}

QString bundleAssetFileName(const QString& source, const QString& assetId, QSet<QString>& usedNames) {
  const QFileInfo info(source);
  const QString extension = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
  QString base = (assetId.isEmpty() ? info.completeBaseName() : assetId).trimmed();
  if (base.isEmpty()) base = QStringLiteral("asset");
  for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) base.replace(c, QLatin1Char('_'));
  QString candidate = base + extension;
  for (int counter = 2; usedNames.contains(candidate.toCaseFolded()); ++counter)
    candidate = QStringLiteral("%1-%2%3").arg(base).arg(counter).arg(extension);
  usedNames.insert(candidate.toCaseFolded());
  return candidate;
}

QJsonObject recordingAutomationScaffold() {
  const auto effect = [](const char* type) {
    return QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)},
                       {QStringLiteral("mode"), QStringLiteral("automation")},
                       {QStringLiteral("events"), QJsonArray()}};
  };
  return {
      {QStringLiteral("schema"), QString::fromLatin1(kAutomationSchema)},
      {QStringLiteral("schemaVersion"), 1},
      {QStringLiteral("tracks"),
       QJsonArray{QJsonObject{{QStringLiteral("targetTrackId"), QStringLiteral("microphone-dry")},
                              {QStringLiteral("effects"), QJsonArray{effect("equalizer"), effect("gain")}}},
                  QJsonObject{{QStringLiteral("targetTrackId"), QStringLiteral("karaoke-original")},
                              {QStringLiteral("effects"), QJsonArray()}}}},
      {QStringLiteral("notes"),
       QJsonArray{QStringLiteral("Store effect parameters and automation here rather than transcoding original karaoke audio."),
                  QStringLiteral("A future renderer can apply these events to dry mic, original karaoke, or a derived mix.")}},
  };
}

bool writeJsonFileAtomically(const QString& path, const QJsonObject& object, QString* error) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  private_files::AtomicWriteFailure failure;
  if (private_files::writeFileAtomically(path, bundleJsonText(object), failure)) return true;
  if (error) *error = failure.errorText;
  return false;
}

RecordingBundleResult createRecordingBundle(const RecordingBundleRequest& request) {
  RecordingBundleResult result;
  if (request.bundlePath.isEmpty()) {
    result.error = QStringLiteral("Recording bundle path is empty");
    return result;
  }
  const QDir bundle(QFileInfo(request.bundlePath).absoluteFilePath());
  result.bundlePath = bundle.path();
  result.capturePath = bundle.filePath(QLatin1String(kCapturePath));
  result.manifestPath = bundle.filePath(QLatin1String(kManifestFile));
  for (const QString& folder : QStringList{bundle.path()} + kBundleFolders) {
    const QString path = folder == bundle.path() ? folder : bundle.filePath(folder);
    if (!QDir().mkpath(path)) {
      result.error = QStringLiteral("Could not create recording bundle folder: %1").arg(path);
      return result;
    }
  }
  QSet<QString> usedNames;
  QJsonArray originalAssets;
  for (const OriginalAsset& asset : request.assets) {
    const QString fileName = QFileInfo(asset.sourcePath).fileName();
    const auto source = core::RegularFile::open(QFile::encodeName(asset.sourcePath).toStdString());
    if (!source) {
      result.error = QStringLiteral("Recording source is no longer a regular file: %1").arg(fileName);
      return result;
    }
    const QString copyName = bundleAssetFileName(asset.sourcePath, asset.id, usedNames);
    const QString bundlePath = QStringLiteral("%1/%2").arg(QLatin1String(kOriginalMediaFolder), copyName);
    if (!copyRegularFile(*source, bundle.filePath(bundlePath))) {
      result.error = QStringLiteral("Could not copy karaoke asset into bundle: %1").arg(fileName);
      return result;
    }
    const QVariantMap entry{{QStringLiteral("id"), asset.id},
                            {QStringLiteral("role"), asset.role},
                            {QStringLiteral("sourcePath"), QFileInfo(asset.sourcePath).absoluteFilePath()},
                            {QStringLiteral("bundlePath"), bundlePath},
                            {QStringLiteral("fileName"), copyName},
                            {QStringLiteral("bytes"), static_cast<double>(source->size())}};
    result.assets.append(entry);
    originalAssets.append(QJsonObject::fromVariantMap(entry));
  }
  QString writeError;
  if (!writeJsonFileAtomically(bundle.filePath(QLatin1String(kEffectsPath)), recordingAutomationScaffold(), &writeError)) {
    result.error = QStringLiteral("Could not write recording automation scaffold: %1").arg(writeError);
    return result;
  }
  QJsonArray tracks;
  for (int i = 0; i < request.tracks.size(); ++i) tracks.append(qtquick::recordingTrackJson(request.tracks[i], i));
  const QJsonObject manifest{
      {QStringLiteral("schema"), QString::fromLatin1(kBundleSchema)},
      {QStringLiteral("schemaVersion"), 1},
      {QStringLiteral("createdAt"), qtquick::utcTimestampNow()},
      {QStringLiteral("status"), QStringLiteral("recording")},
      {QStringLiteral("format"), QStringLiteral("kolo-bundle")},
      {QStringLiteral("device"), deviceJson()},
      {QStringLiteral("originalAssets"), originalAssets},
      {QStringLiteral("tracks"), tracks},
      {QStringLiteral("capture"),
       QJsonObject{{QStringLiteral("path"), QString::fromLatin1(kCapturePath)},
                   {QStringLiteral("format"), QStringLiteral("flac")},
                   {QStringLiteral("sampleRate"), request.sampleRate},
                   {QStringLiteral("note"),
                    QStringLiteral("Device input tracks contain dry capture; app-source channels remain reserved until "
                                   "playback taps feed the recorder.")}}},
      {QStringLiteral("automation"), QJsonObject{{QStringLiteral("effectsPath"), QString::fromLatin1(kEffectsPath)},
                                                 {QStringLiteral("mode"), QStringLiteral("replayable-parameters")}}},
  };
  if (!writeJsonFileAtomically(result.manifestPath, manifest, &writeError)) {
    result.error = QStringLiteral("Could not write recording bundle manifest: %1").arg(writeError);
    return result;
  }
  result.ok = true;
  return result;
}

bool finalizeRecordingBundle(const RecordingBundleFinalization& finalization, QString* error) {
  if (finalization.bundlePath.trimmed().isEmpty()) {
    if (error) *error = QStringLiteral("Recording bundle path is empty");
    return false;
  }
  const QString manifestPath = QDir(finalization.bundlePath).filePath(QLatin1String(kManifestFile));
  QJsonObject manifest;
  if (const auto file = core::RegularFile::open(QFile::encodeName(manifestPath).toStdString())) {
    if (const auto bytes = file->readAll(kMaxBundleJsonBytes))
      manifest = QJsonDocument::fromJson(QByteArray::fromStdString(*bytes)).object();
  }
  QJsonObject capture = manifest.value(QStringLiteral("capture")).toObject();
  capture.insert(QStringLiteral("path"), QString::fromLatin1(kCapturePath));
  capture.insert(QStringLiteral("absolutePath"), QFileInfo(finalization.capturePath).absoluteFilePath());
  capture.insert(QStringLiteral("format"), QStringLiteral("flac"));
  capture.insert(QStringLiteral("framesWritten"), static_cast<double>(finalization.framesWritten));
  capture.insert(QStringLiteral("sampleRate"), finalization.sampleRate);
  capture.insert(QStringLiteral("channelCount"), finalization.channelCount);
  capture.insert(QStringLiteral("durationSeconds"),
                 qtquick::takeDurationSeconds(finalization.framesWritten, finalization.sampleRate));
  manifest.insert(QStringLiteral("status"), finalization.ok ? QStringLiteral("saved") : QStringLiteral("failed"));
  manifest.insert(QStringLiteral("finalizedAt"), qtquick::utcTimestampNow());
  manifest.insert(QStringLiteral("capture"), capture);
  manifest.insert(QStringLiteral("tracks"), QJsonArray::fromVariantList(finalization.tracks));
  manifest.insert(QStringLiteral("error"), finalization.error);
  return writeJsonFileAtomically(manifestPath, manifest, error);
}

}  // namespace kolo::recording
