#include "bundle/bundle_open.h"

#include "bundle/bundle_plan.h"
#include "cdg_render/cdg_renderer.h"
#include "editor/audio_pipelines.h"
#include "inspection/technical_properties.h"
#include "trace/unique_fd.h"
#include "worker/file_digest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <cmath>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace sonmill {
namespace {

using kolo::json::Value;

constexpr int kMaxEntries = 1024;
constexpr int kMaxFiles = 512;
constexpr qint64 kMaxFileBytes = 4294967296;
constexpr qint64 kMaxTotalBytes = 8589934592;
constexpr qint64 kMaxJsonBytes = 1048576;
constexpr qint64 kMaxCdgBytes = 67108864;
constexpr int kMaxTracks = 16;

const char* const kBundleSchemas[] = {"ca.calderinedigital.kolo.recording-bundle",
                                      "com.pellorydigitalfoundry.kolo.recording-bundle"};
const char* const kAutomationSchemas[] = {"ca.calderinedigital.kolo.recording-automation",
                                          "com.pellorydigitalfoundry.kolo.recording-automation"};

QString text(const Value& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool oneOf(const QString& value, const char* const (&choices)[2]) {
  return value == QLatin1String(choices[0]) || value == QLatin1String(choices[1]);
}

bool versionOne(const Value& object) {
  const auto it = object.find("schemaVersion");
  return it != object.end() && it->is_number() && it->get<double>() == 1.0;
}

bool validIdentity(const Value& value) {
  if (!value.is_string()) return false;
  const QString id = QString::fromStdString(value.get<std::string>());
  return !id.isEmpty() && id.size() <= 256 && !id.contains(QChar(0)) && !id.contains(QLatin1Char('\n'));
}

enum class WalkStop { Done, Cancelled, Refused };

// Every entry under `root` without following links; `onFile` sees each
// regular file with its relative path and size and may stop the walk.
WalkStop walkBundle(const QString& root, const CancelFlagRef& cancel,
                    const std::function<bool(const QString&, qint64)>& onFile) {
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  int entries = 0;
  const QDir base(root);
  while (it.hasNext()) {
    const QString path = it.next();
    if (cancelRequested(cancel)) return WalkStop::Cancelled;
    struct stat status {};
    if (++entries > kMaxEntries || ::lstat(QFile::encodeName(path).constData(), &status) != 0 ||
        (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)))
      return WalkStop::Refused;
    if (S_ISDIR(status.st_mode)) continue;
    if (!onFile(base.relativeFilePath(path), static_cast<qint64>(status.st_size))) return WalkStop::Refused;
  }
  return WalkStop::Done;
}

}  // namespace

BundleResult bundleFailure(const QString& message) {
  BundleResult result;
  result.message = message;
  return result;
}

QString resolveBundlePath(const QString& root, const QString& relative) {
  if (relative.isEmpty() || relative.size() > 4096 || relative.contains(QChar(0)) ||
      relative.contains(QLatin1Char('\\')) || QDir::isAbsolutePath(relative))
    return {};
  const QStringList parts = relative.split(QLatin1Char('/'));
  for (const QString& part : parts) {
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return {};
  }
  // Each step is opened without following a link, from the folder before it.
  using kolo::trace::UniqueFd;
  UniqueFd folder(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return {};
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    folder = UniqueFd(::openat(folder.get(), QFile::encodeName(parts[i]).constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return {};
  }
  const UniqueFd file(::openat(folder.get(), QFile::encodeName(parts.last()).constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  return QDir(root).absoluteFilePath(relative);
}

Value readBundleJson(const QString& path, QString& message) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxJsonBytes) {
    message = QStringLiteral("Bundle JSON is unreadable or exceeds 1 MiB.");
    return Value::object();
  }
  const QByteArray bytes = file.read(kMaxJsonBytes + 1);
  if (bytes.size() > kMaxJsonBytes) {
    message = QStringLiteral("Bundle JSON is unreadable or exceeds 1 MiB.");
    return Value::object();
  }
  Value value = Value::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    message = QStringLiteral("Invalid bundle JSON.");
    return Value::object();
  }
  return value;
}

bool bundleUnchanged(const BundleModel& bundle, const CancelFlagRef& cancel) {
  if (QFileInfo(bundle.rootPath).isSymLink()) return false;
  QSet<QString> present;
  const WalkStop stop = walkBundle(bundle.rootPath, cancel, [&](const QString& relative, qint64) {
    present.insert(relative);
    return true;
  });
  if (stop != WalkStop::Done || present.size() != bundle.assets.size()) return false;
  for (const BundleAsset& asset : bundle.assets) {
    if (!present.contains(asset.relativePath)) return false;
    const QByteArray digest = fileSha256(resolveBundlePath(bundle.rootPath, asset.relativePath), cancel, kMaxFileBytes);
    if (digest.isEmpty() || digest != asset.sha256) return false;
  }
  return true;
}

namespace {

// Steps of the opening after the folder and manifest are admitted; each
// returns the failure message, or empty to go on.
class BundleOpening {
 public:
  BundleOpening(BundleModel& bundle, const CancelFlagRef& cancel) : b_(bundle), cancel_(cancel) {}

  QString admitFiles() {
    qint64 total = 0;
    QString failure;
    const WalkStop stop = walkBundle(b_.rootPath, cancel_, [&](const QString& relative, qint64 size) {
      total += size;
      if (b_.assets.size() >= kMaxFiles || total > kMaxTotalBytes || size > kMaxFileBytes) {
        failure = QStringLiteral("Bundle exceeds 512 files / 8 GiB bounds.");
        return false;
      }
      const QByteArray digest = fileSha256(resolveBundlePath(b_.rootPath, relative), cancel_, kMaxFileBytes);
      if (digest.isEmpty()) {
        failure = QStringLiteral("Bundle source cannot be fingerprinted.");
        return false;
      }
      b_.assets.append({relative, digest, size});
      return true;
    });
    if (stop == WalkStop::Cancelled) return QStringLiteral("Bundle opening cancelled.");
    if (stop == WalkStop::Refused && failure.isEmpty())
      return QStringLiteral("Bundle contains links, special files or too many entries.");
    return failure;
  }

  QString readAutomation() {
    const Value named = b_.manifest.value("automation", Value::object());
    b_.effectsPath = named.is_object() ? text(named, "effectsPath") : QString();
    if (b_.effectsPath.isEmpty()) {
      b_.effectsPath = QStringLiteral("automation/effects.json");
      b_.automation = {{"schema", kAutomationSchemas[0]}, {"schemaVersion", 1}, {"tracks", Value::array()}};
      return {};
    }
    if (!b_.effectsPath.startsWith(QLatin1String("automation/")) || !b_.effectsPath.endsWith(QLatin1String(".json")))
      return QStringLiteral("Automation must be a JSON file inside automation/.");
    QString message;
    const QString path = resolveBundlePath(b_.rootPath, b_.effectsPath);
    b_.automation = path.isEmpty() ? Value::object() : readBundleJson(path, message);
    if (path.isEmpty()) return QStringLiteral("Bundle JSON is unreadable or exceeds 1 MiB.");
    if (!message.isEmpty()) return message;
    if (!oneOf(text(b_.automation, "schema"), kAutomationSchemas) || !versionOne(b_.automation) ||
        !b_.automation.value("tracks", Value()).is_array())
      return QStringLiteral("Unsupported automation schema.");
    return {};
  }

  QString buildTracks() {
    const Value originals = b_.manifest.value("originalAssets", Value::array());
    if (originals.is_array() && originals.size() > 128) return QStringLiteral("Too many original assets.");
    for (const Value& asset : originals.is_array() ? originals : Value::array()) {
      const QString relative = asset.is_object() ? text(asset, "bundlePath") : QString();
      const QString path = resolveBundlePath(b_.rootPath, relative);
      if (path.isEmpty()) return QStringLiteral("An original asset is missing or outside the package.");
      const QString role = text(asset, "role");
      if (role == QLatin1String("karaoke-cdg")) {
        if (!b_.cdgPath.isEmpty()) return QStringLiteral("Choose bundles with one CDG display source.");
        const qint64 size = QFileInfo(path).size();
        if (size < 1 || size > kMaxCdgBytes || size % 24 != 0) return QStringLiteral("CDG packets are invalid or over 64 MiB.");
        b_.cdgPath = relative;
      } else if (role == QLatin1String("karaoke-audio") || role == QLatin1String("karaoke-video")) {
        const QString id = b_.tracks.isEmpty() ? QStringLiteral("karaoke-original")
                                                : QStringLiteral("karaoke-original-%1").arg(b_.tracks.size() + 1);
        b_.tracks.append(BundleTrack{id, text(asset, "fileName"), relative, -1, true, true, 0, {}, {}});
      }
    }
    const Value capture = b_.manifest.value("capture", Value::object());
    const QString capturePath = capture.is_object() ? text(capture, "path") : QString();
    const Value manifestTracks = b_.manifest.value("tracks", Value::array());
    const Value tracks = manifestTracks.is_array() ? manifestTracks : Value::array();
    if (tracks.size() > 32) return QStringLiteral("Too many capture channels.");
    qint64 channelCount = 0;
    const bool anyCaptured = std::any_of(tracks.begin(), tracks.end(), [](const Value& t) {
      return t.is_object() && t.value("captured", Value()).is_boolean() && t["captured"].get<bool>();
    });
    if (anyCaptured) {
      const QString path = resolveBundlePath(b_.rootPath, capturePath);
      if (path.isEmpty()) return QStringLiteral("Dry capture is missing.");
      const QVariantMap technical = inspectTechnicalProperties(path, cancel_);
      const Value declared = capture.value("channelCount", Value());
      channelCount = declared.is_number() ? static_cast<qint64>(declared.get<double>()) : 0;
      const qint64 channels = technical.value(QStringLiteral("channels")).toLongLong();
      if (channels < 1 || channelCount != channels) return QStringLiteral("Capture channel facts do not match the audio.");
    }
    QSet<QString> used;
    for (const BundleTrack& track : b_.tracks) used.insert(track.id);
    QSet<qint64> ordinals;
    for (const Value& track : tracks) {
      const Value captured = track.is_object() ? track.value("captured", Value()) : Value();
      if (!captured.is_boolean()) return QStringLiteral("Capture availability must be explicit.");
      const Value idValue = track.value("id", Value());
      if (!validIdentity(idValue)) return QStringLiteral("Invalid track identity.");
      const QString id = QString::fromStdString(idValue.get<std::string>());
      const bool isCaptured = captured.get<bool>();
      if ((id == QLatin1String("karaoke-original") || id == QLatin1String("karaoke-main")) && !isCaptured &&
          used.contains(QStringLiteral("karaoke-original")))
        continue;
      if (used.contains(id)) return QStringLiteral("Duplicate track identity.");
      used.insert(id);
      const Value ordinal = track.value("ordinal", Value());
      const double number = ordinal.is_number() ? ordinal.get<double>() : -1;
      if (!ordinal.is_number() || !std::isfinite(number) || number < 0 || number > 2147483647 ||
          std::floor(number) != number || ordinals.contains(static_cast<qint64>(number)))
        return QStringLiteral("Capture channel ordinals are ambiguous.");
      ordinals.insert(static_cast<qint64>(number));
      if (isCaptured && number >= static_cast<double>(channelCount))
        return QStringLiteral("Capture track points outside its channel layout.");
      b_.tracks.append(BundleTrack{id, text(track, "name"), isCaptured ? capturePath : QString(),
                                   static_cast<int>(number), isCaptured, true, 0, {}, {}});
    }
    if (b_.tracks.isEmpty() || b_.tracks.size() > kMaxTracks) return QStringLiteral("Bundle needs 1\u201316 audio tracks.");
    return {};
  }

  // The walk fingerprinted every file; the waveform needs no checks of its
  // own, since the final unchanged check covers them all.
  QString measureTracks() {
    for (BundleTrack& track : b_.tracks) {
      if (!track.available) continue;
      const QString path = resolveBundlePath(b_.rootPath, track.path);
      const AudioJobResult waveform = path.isEmpty()
                                          ? AudioJobResult::failure(QStringLiteral("Could not decode a waveform for this file."))
                                          : decodeWaveform(path, cancel_, track.channel);
      if (!waveform.ok) return track.name + QStringLiteral(": ") + waveform.message;
      track.peaks = waveform.peaks;
      track.durationMs = waveform.durationMs;
      b_.sourceDuration = std::max(b_.sourceDuration, waveform.durationMs);
    }
    if (b_.sourceDuration < kMinEditDuration || b_.sourceDuration > kMaxEditDuration)
      return QStringLiteral("No usable audio within the 12-hour duration limit.");
    return {};
  }

  QString restorePlan() {
    b_.plan.spans = {{0, b_.sourceDuration}};
    for (const BundleTrack& track : b_.tracks) b_.plan.mix.append({false, false, 0, track.eqPoints});
    QString message;
    if (b_.manifest.contains("sonmill") && !readBundleEditSection(b_.manifest["sonmill"], b_.tracks, b_.plan, message))
      return message;
    if (!validateBundleEditPlan(b_, b_.plan, message)) return message;
    return {};
  }

  QString loadCdg() {
    if (b_.cdgPath.isEmpty()) return {};
    auto renderer = std::make_shared<kolo::core::CdgRenderer>();
    if (!renderer->load(QDir(b_.rootPath).filePath(b_.cdgPath).toStdString()))
      return QStringLiteral("Cannot decode the bundled CDG.");
    renderer->renderTo(0);
    b_.cdgRenderer = std::move(renderer);
    return {};
  }

 private:
  BundleModel& b_;
  const CancelFlagRef& cancel_;
};

}  // namespace

BundleResult openRecordingBundle(const QString& folder, const CancelFlagRef& cancel) {
  const QString cleaned = QDir::cleanPath(folder);
  const QFileInfo info(cleaned);
  if (cleaned.isEmpty() || info.isSymLink() || !info.isDir() || info.suffix().toLower() != QLatin1String("kolo"))
    return bundleFailure(QStringLiteral("Open a .kolo folder bundle."));
  BundleModel bundle;
  bundle.rootPath = info.canonicalFilePath();
  QString message;
  const QString manifestPath = resolveBundlePath(bundle.rootPath, QStringLiteral("manifest.json"));
  bundle.manifest = readBundleJson(manifestPath, message);
  if (!message.isEmpty()) return bundleFailure(message);
  if (!oneOf(text(bundle.manifest, "schema"), kBundleSchemas) || !versionOne(bundle.manifest))
    return bundleFailure(QStringLiteral("Unsupported Kolo bundle schema."));
  if (text(bundle.manifest, "status") != QLatin1String("saved"))
    return bundleFailure(QStringLiteral("Finish or repair this recording in Kolo before editing it."));

  BundleOpening opening(bundle, cancel);
  for (const auto& step : {&BundleOpening::admitFiles, &BundleOpening::readAutomation, &BundleOpening::buildTracks}) {
    message = (opening.*step)();
    if (!message.isEmpty()) return bundleFailure(message);
  }
  if (!readAutomationTargets(bundle, message)) return bundleFailure(message);
  for (const auto& step : {&BundleOpening::measureTracks, &BundleOpening::restorePlan, &BundleOpening::loadCdg}) {
    message = (opening.*step)();
    if (!message.isEmpty()) return bundleFailure(message);
  }
  if (!bundleUnchanged(bundle, cancel)) return bundleFailure(QStringLiteral("Bundle changed while opening. Reopen it."));
  BundleResult result;
  result.ok = true;
  result.bundle = std::move(bundle);
  return result;
}

}  // namespace sonmill
