#include "recording_bundle/bundle_reader.h"

#include <FLAC/metadata.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cmath>
#include <limits>

#include "media/regular_file.h"
#include "recording_bundle/bundle_format.h"

namespace kolo::recording {
namespace {

struct Refusal {
  QString text;
};

[[noreturn]] void refuse(const QString& text) { throw Refusal{text}; }

bool lstatPath(const QString& path, struct stat& info) {
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

struct TreeTotals {
  int entries = 0;
  int files = 0;
  uint64_t bytes = 0;
};

void walkTree(const QString& folder, TreeTotals& totals) {
  const QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    if (++totals.entries > kMaxBundleEntries) refuse(QStringLiteral("Recording bundle holds too many entries"));
    const QString path = folder + QLatin1Char('/') + name;
    struct stat info {};
    if (!lstatPath(path, info)) refuse(QStringLiteral("Recording bundle entry cannot be read: %1").arg(name));
    if (S_ISDIR(info.st_mode)) {
      walkTree(path, totals);
      continue;
    }
    if (!S_ISREG(info.st_mode)) refuse(QStringLiteral("Recording bundle holds a link or special file: %1").arg(name));
    const auto size = static_cast<uint64_t>(info.st_size);
    if (++totals.files > kMaxBundleFiles) refuse(QStringLiteral("Recording bundle holds too many files"));
    if (size > kMaxBundleFileBytes) refuse(QStringLiteral("Recording bundle file is too large: %1").arg(name));
    totals.bytes += size;
    if (totals.bytes > kMaxBundleTotalBytes) refuse(QStringLiteral("Recording bundle is too large"));
  }
}

QJsonObject readJsonObject(const QString& path, const QString& what) {
  const auto file = core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) refuse(QStringLiteral("%1 cannot be read").arg(what));
  const auto bytes = file->readAll(kMaxBundleJsonBytes);
  if (!bytes) refuse(QStringLiteral("%1 is too large or unreadable").arg(what));
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    refuse(QStringLiteral("%1 is not a JSON object").arg(what));
  return document.object();
}

bool isWholeNumber(const QJsonValue& value) {
  if (!value.isDouble()) return false;
  const double number = value.toDouble();
  return std::isfinite(number) && std::floor(number) == number;
}

bool isUsableId(const QString& id) {
  return !id.isEmpty() && id.size() <= kMaxTrackIdChars && !id.contains(QChar(0)) && !id.contains(QLatin1Char('\n'));
}

QString requireFile(const QString& folder, const QString& stored, const QString& what) {
  const QString path = resolveBundlePath(folder, stored);
  if (path.isEmpty()) refuse(QStringLiteral("%1 does not name a file inside the bundle").arg(what));
  return path;
}

bool schemaAccepted(const QString& schema, BundleReader reader) {
  if (schema == QLatin1String(kBundleSchema)) return true;
  return schema == (reader == BundleReader::Workbench ? QStringLiteral("com.pellorydigitalfoundry.kolo.recording-bundle")
                                                      : QStringLiteral("ca.pellorydigitalfoundry.kolo.recording-bundle"));
}

void checkManifestHead(const QJsonObject& manifest, BundleReader reader) {
  if (!schemaAccepted(manifest.value(QStringLiteral("schema")).toString(), reader))
    refuse(QStringLiteral("Recording bundle schema is not supported"));
  const QJsonValue version = manifest.value(QStringLiteral("schemaVersion"));
  if (!version.isDouble() || version.toDouble() != 1) refuse(QStringLiteral("Recording bundle version is not supported"));
  if (manifest.value(QStringLiteral("status")).toString() != QStringLiteral("saved"))
    refuse(QStringLiteral("Recording bundle is not finalized"));
}

QJsonObject readAutomation(const QString& folder, const QJsonObject& manifest, BundleReader reader) {
  const QString stored = manifest.value(QStringLiteral("automation")).toObject().value(QStringLiteral("effectsPath")).toString();
  if (stored.isEmpty()) return {};
  if (!stored.startsWith(QStringLiteral("automation/")) || !stored.endsWith(QStringLiteral(".json")))
    refuse(QStringLiteral("Recording automation path is not allowed"));
  const QJsonObject automation = readJsonObject(requireFile(folder, stored, QStringLiteral("Recording automation")),
                                                QStringLiteral("Recording automation"));
  if (reader == BundleReader::Workbench) {
    const QString schema = automation.value(QStringLiteral("schema")).toString();
    if ((schema != QLatin1String(kAutomationSchema) &&
         schema != QStringLiteral("com.pellorydigitalfoundry.kolo.recording-automation")) ||
        !automation.value(QStringLiteral("schemaVersion")).isDouble() ||
        automation.value(QStringLiteral("schemaVersion")).toDouble() != 1 ||
        !automation.value(QStringLiteral("tracks")).isArray())
      refuse(QStringLiteral("Recording automation schema is not supported"));
  }
  const QJsonArray targets = automation.value(QStringLiteral("tracks")).toArray();
  if (targets.size() > kMaxAutomationTargets) refuse(QStringLiteral("Recording automation has too many targets"));
  QSet<QString> ids;
  for (const QJsonValue& value : targets) {
    const QJsonObject target = value.toObject();
    const QString id = target.value(QStringLiteral("targetTrackId")).toString();
    if (!isUsableId(id) || ids.contains(id)) refuse(QStringLiteral("Recording automation target id is invalid"));
    ids.insert(id);
    const QJsonValue effects = target.value(QStringLiteral("effects"));
    if (!effects.isArray() || effects.toArray().size() > kMaxTargetEffects)
      refuse(QStringLiteral("Recording automation effects are invalid"));
  }
  return automation;
}

void addOriginalTracks(const QString& folder, const QJsonObject& manifest, QList<BundleAudioTrack>& tracks) {
  const QJsonArray assets = manifest.value(QStringLiteral("originalAssets")).toArray();
  if (assets.size() > kMaxOriginalAssets) refuse(QStringLiteral("Recording bundle has too many original assets"));
  bool cdgSeen = false;
  int karaokeCount = 0;
  for (const QJsonValue& value : assets) {
    const QJsonObject asset = value.toObject();
    const QString role = asset.value(QStringLiteral("role")).toString();
    const QString path = requireFile(folder, asset.value(QStringLiteral("bundlePath")).toString(),
                                     QStringLiteral("Original asset"));
    if (role == QStringLiteral("karaoke-cdg")) {
      if (cdgSeen) refuse(QStringLiteral("Recording bundle has more than one CD+G asset"));
      cdgSeen = true;
      const qint64 size = QFileInfo(path).size();
      if (size < 1 || static_cast<uint64_t>(size) > kMaxCdgBytes || size % 24 != 0)
        refuse(QStringLiteral("Recording bundle CD+G asset has an invalid size"));
    } else if (role == QStringLiteral("karaoke-audio") || role == QStringLiteral("karaoke-video")) {
      ++karaokeCount;
      BundleAudioTrack track;
      track.id = karaokeCount == 1 ? QStringLiteral("karaoke-original")
                                   : QStringLiteral("karaoke-original-%1").arg(karaokeCount);
      track.name = asset.value(QStringLiteral("fileName")).toString();
      track.filePath = path;
      track.original = true;
      tracks.append(track);
    }
  }
}

void addManifestTracks(const QString& folder, const QJsonObject& manifest, QList<BundleAudioTrack>& tracks) {
  const QJsonArray rows = manifest.value(QStringLiteral("tracks")).toArray();
  if (rows.size() > kMaxManifestTracks) refuse(QStringLiteral("Recording bundle has too many tracks"));
  const bool hasOriginal = !tracks.isEmpty();
  QSet<int> ordinals;
  QList<BundleAudioTrack> used;
  for (const QJsonValue& value : rows) {
    const QJsonObject row = value.toObject();
    BundleAudioTrack track;
    track.id = row.value(QStringLiteral("id")).toString();
    track.name = row.value(QStringLiteral("name")).toString();
    const QJsonValue captured = row.value(QStringLiteral("captured"));
    const QJsonValue ordinal = row.value(QStringLiteral("ordinal"));
    if (!isUsableId(track.id)) refuse(QStringLiteral("Recording track id is invalid"));
    if (!captured.isBool()) refuse(QStringLiteral("Recording track capture flag is invalid"));
    if (!isWholeNumber(ordinal) || ordinal.toDouble() < 0 || ordinal.toDouble() > std::numeric_limits<int>::max() ||
        ordinals.contains(ordinal.toInt()))
      refuse(QStringLiteral("Recording track ordinal is invalid"));
    ordinals.insert(ordinal.toInt());
    track.captured = captured.toBool();
    track.ordinal = ordinal.toInt();
    const bool karaokeStandIn =
        track.id == QStringLiteral("karaoke-main") || track.id == QStringLiteral("karaoke-original");
    if (karaokeStandIn && !track.captured && hasOriginal) continue;
    used.append(track);
  }
  bool anyCaptured = false;
  for (const BundleAudioTrack& track : used) anyCaptured = anyCaptured || track.captured;
  if (anyCaptured) {
    const QJsonObject capture = manifest.value(QStringLiteral("capture")).toObject();
    const QString path = requireFile(folder, capture.value(QStringLiteral("path")).toString(), QStringLiteral("Capture"));
    FLAC__StreamMetadata info{};
    if (!FLAC__metadata_get_streaminfo(QFile::encodeName(path).constData(), &info))
      refuse(QStringLiteral("Recording capture is not a FLAC file"));
    const int channels = static_cast<int>(info.data.stream_info.channels);
    const QJsonValue stated = capture.value(QStringLiteral("channelCount"));
    if (channels < 1 || !isWholeNumber(stated) || stated.toInt() != channels)
      refuse(QStringLiteral("Recording capture channel count does not match"));
    for (BundleAudioTrack& track : used) {
      if (track.captured && track.ordinal >= channels) refuse(QStringLiteral("Recording track has no capture channel"));
      track.filePath = path;
    }
  }
  QSet<QString> ids;
  for (const BundleAudioTrack& track : tracks) ids.insert(track.id);
  for (const BundleAudioTrack& track : used) {
    if (ids.contains(track.id)) refuse(QStringLiteral("Recording track id is not unique: %1").arg(track.id));
    ids.insert(track.id);
  }
  tracks.append(used);
}

void checkEditPlan(const QJsonObject& manifest, const QList<BundleAudioTrack>& tracks) {
  if (!manifest.contains(QStringLiteral("sonmill"))) return;
  const QJsonValue sectionValue = manifest.value(QStringLiteral("sonmill"));
  const QJsonObject section = sectionValue.toObject();
  static const QSet<QString> sectionKeys{QStringLiteral("mix"), QStringLiteral("schemaVersion"), QStringLiteral("spans"),
                                         QStringLiteral("timeUnit")};
  const auto invalid = [] { refuse(QStringLiteral("Recording edit plan is invalid")); };
  if (!sectionValue.isObject()) invalid();
  for (const QString& key : section.keys())
    if (!sectionKeys.contains(key)) invalid();
  const QJsonValue version = section.value(QStringLiteral("schemaVersion"));
  if (!version.isDouble() || version.toDouble() != 1 ||
      section.value(QStringLiteral("timeUnit")).toString() != QStringLiteral("milliseconds") ||
      !section.value(QStringLiteral("spans")).isArray() || !section.value(QStringLiteral("mix")).isArray())
    invalid();
  for (const QJsonValue& value : section.value(QStringLiteral("spans")).toArray()) {
    const QJsonArray span = value.toArray();
    if (!value.isArray() || span.size() != 2 || !isWholeNumber(span[0]) || !isWholeNumber(span[1]) ||
        span[0].toDouble() < 0 || span[1].toDouble() > kMaxSpanMilliseconds)
      invalid();
  }
  static const QSet<QString> mixKeys{QStringLiteral("gainDb"), QStringLiteral("id"), QStringLiteral("mute"),
                                     QStringLiteral("solo")};
  QSet<QString> trackIds;
  for (const BundleAudioTrack& track : tracks) trackIds.insert(track.id);
  const QJsonArray mix = section.value(QStringLiteral("mix")).toArray();
  if (mix.size() != tracks.size()) invalid();
  QSet<QString> mixed;
  for (const QJsonValue& value : mix) {
    const QJsonObject entry = value.toObject();
    for (const QString& key : entry.keys())
      if (!mixKeys.contains(key)) invalid();
    const QString id = entry.value(QStringLiteral("id")).toString();
    if (!value.isObject() || !trackIds.contains(id) || mixed.contains(id) || !entry.value(QStringLiteral("mute")).isBool() ||
        !entry.value(QStringLiteral("solo")).isBool() || !entry.value(QStringLiteral("gainDb")).isDouble())
      invalid();
    mixed.insert(id);
  }
}

}  // namespace

QString resolveBundlePath(const QString& folder, const QString& stored) {
  if (stored.isEmpty() || stored.size() > kMaxStoredPathChars || stored.startsWith(QLatin1Char('/')) ||
      stored.contains(QLatin1Char('\\')) || stored.contains(QChar(0)))
    return {};
  QString path = folder;
  const QStringList segments = stored.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < segments.size(); ++i) {
    const QString& segment = segments[i];
    if (segment.isEmpty() || segment == QStringLiteral(".") || segment == QStringLiteral("..")) return {};
    path += QLatin1Char('/') + segment;
    struct stat info {};
    if (!lstatPath(path, info)) return {};
    const bool last = i == segments.size() - 1;
    if (last ? !S_ISREG(info.st_mode) : !S_ISDIR(info.st_mode)) return {};
  }
  if (::access(QFile::encodeName(path).constData(), R_OK) != 0) return {};
  return path;
}

RecordingBundleCheck checkRecordingBundle(const QString& folder, BundleReader reader) {
  RecordingBundleCheck check;
  try {
    const QString root = QDir(folder).absolutePath();
    struct stat info {};
    if (!lstatPath(root, info) || !S_ISDIR(info.st_mode) ||
        !root.endsWith(QStringLiteral(".kolo"), Qt::CaseInsensitive))
      refuse(QStringLiteral("Not a Kolo recording bundle folder"));
    check.manifest = readJsonObject(root + QLatin1Char('/') + QLatin1String(kManifestFile),
                                    QStringLiteral("Recording bundle manifest"));
    checkManifestHead(check.manifest, reader);
    TreeTotals totals;
    walkTree(root, totals);
    check.automation = readAutomation(root, check.manifest, reader);
    addOriginalTracks(root, check.manifest, check.audioTracks);
    addManifestTracks(root, check.manifest, check.audioTracks);
    if (check.audioTracks.isEmpty() || check.audioTracks.size() > kMaxAudioTracks)
      refuse(QStringLiteral("Recording bundle must hold 1 to 16 audio tracks"));
    checkEditPlan(check.manifest, check.audioTracks);
    check.ok = true;
  } catch (const Refusal& refusal) {
    check = RecordingBundleCheck{};
    check.error = refusal.text;
  }
  return check;
}

}  // namespace kolo::recording
