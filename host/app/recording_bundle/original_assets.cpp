#include "recording_bundle/original_assets.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <map>
#include <stdexcept>

#include "media/regular_file.h"
#include "media/ultrastar_audio.h"
#include "text_boundary/text_boundary.h"

namespace kolo::recording {
namespace {

constexpr int kMaxCompanionEntries = 10000;
const std::array<const char*, 16> kCompanionSuffixes{"cdg", "mp3", "m4a", "wav", "flac", "ogg", "opus", "aac",
                                                     "mp4", "mkv", "kar", "mid", "lrc", "srt", "vtt", "txt"};

struct CollectionError {
  QString text;
};

[[noreturn]] void fail(const QString& text) { throw CollectionError{text}; }

bool isPlainRegularFile(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString companionKeyOf(const QString& fileName) {
  return QString::fromStdString(core::companionKey(fileName.toStdString()));
}

void addCompanions(QList<OriginalAsset>& assets, QSet<QString>& listed, const QString& media, bool cdgGiven) {
  const QFileInfo mediaInfo(media);
  const QString folder = mediaInfo.absolutePath();
  const auto listing = core::openDirectory(QFile::encodeName(folder).toStdString());
  if (!mediaInfo.exists() || !listing) fail(QStringLiteral("Unable to read recording companion directory"));
  const QString mediaKey = companionKeyOf(mediaInfo.completeBaseName());
  const QString mediaSuffix = mediaInfo.suffix().toLower();
  std::map<QString, QStringList> noted;
  int entries = 0;
  while (const dirent* entry = ::readdir(listing.get())) {
    const QString name = QFile::decodeName(entry->d_name);
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) continue;
    if (++entries > kMaxCompanionEntries)
      fail(QStringLiteral("Recording companion lookup exceeds the 10000-entry directory limit"));
    const QFileInfo candidate(QDir(folder).filePath(name));
    const QString suffix = candidate.suffix().toLower();
    if (suffix == mediaSuffix || (cdgGiven && suffix == QStringLiteral("cdg"))) continue;
    if (std::find(kCompanionSuffixes.begin(), kCompanionSuffixes.end(), suffix.toStdString()) == kCompanionSuffixes.end())
      continue;
    if (companionKeyOf(candidate.completeBaseName()) != mediaKey) continue;
    QStringList& paths = noted[suffix];
    if (paths.size() < 2) paths.append(candidate.absoluteFilePath());
  }
  for (const char* suffixText : kCompanionSuffixes) {
    const QString suffix = QString::fromLatin1(suffixText);
    const QStringList paths = noted[suffix];
    if (paths.isEmpty()) continue;
    if (paths.size() > 1) fail(QStringLiteral("Ambiguous recording companions for %1").arg(suffix.toUpper()));
    if (!isPlainRegularFile(paths[0]))
      fail(QStringLiteral("Recording companion must be a regular file: %1").arg(QFileInfo(paths[0]).fileName()));
    const QString role = suffix == QStringLiteral("cdg") ? QStringLiteral("karaoke-cdg") : QStringLiteral("karaoke-sidecar");
    if (!addOriginalAsset(assets, listed, role, paths[0]))
      fail(QStringLiteral("Recording companion is no longer a regular file"));
  }
}

}  // namespace

QString originalAssetRole(const QString& mediaPath) {
  const QString suffix = QFileInfo(mediaPath).suffix().toLower();
  if (suffix == QStringLiteral("zip")) return QStringLiteral("karaoke-archive");
  if (suffix == QStringLiteral("txt")) return QStringLiteral("karaoke-source");
  static const QStringList video{QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"), QStringLiteral("mkv"),
                                 QStringLiteral("webm")};
  return video.contains(suffix) ? QStringLiteral("karaoke-video") : QStringLiteral("karaoke-audio");
}

bool addOriginalAsset(QList<OriginalAsset>& assets, QSet<QString>& listed, const QString& role, const QString& path) {
  const QString trimmed = path.trimmed();
  if (!isPlainRegularFile(trimmed)) return false;
  const QFileInfo info(trimmed);
  const QString absolute = info.absoluteFilePath();
  if (listed.contains(absolute)) return true;
  listed.insert(absolute);
  assets.append({QStringLiteral("%1-%2").arg(role, info.completeBaseName()), role, absolute});
  return true;
}

QList<OriginalAsset> collectOriginalKaraokeAssets(const QString& mediaPath, const QString& cdgPath, QString* error) {
  if (error) error->clear();
  const QString media = mediaPath.trimmed();
  const QString cdg = cdgPath.trimmed();
  if (media.isEmpty() && cdg.isEmpty()) return {};
  QList<OriginalAsset> assets;
  QSet<QString> listed;
  try {
    for (const QString& path : {media, cdg}) {
      if (!path.isEmpty() && !isPlainRegularFile(path))
        fail(QStringLiteral("Recording source must be a regular file: %1").arg(QFileInfo(path).fileName()));
    }
    if (!media.isEmpty() && !addOriginalAsset(assets, listed, originalAssetRole(media), media))
      fail(QStringLiteral("Recording source is no longer a regular file"));
    if (!cdg.isEmpty() && !addOriginalAsset(assets, listed, QStringLiteral("karaoke-cdg"), cdg))
      fail(QStringLiteral("Recording CDG is no longer a regular file"));
    const QString suffix = QFileInfo(media).suffix().toLower();
    if (suffix == QStringLiteral("zip")) return assets;
    if (suffix == QStringLiteral("txt")) {
      QString audio;
      try {
        const core::PreparedUltraStar song =
            core::resolveUltraStarAudio(QFile::encodeName(media).toStdString(), [] { return false; });
        audio = QFile::decodeName(QByteArray::fromStdString(song.audioPath.string()));
      } catch (const std::exception& refusal) {
        fail(QStringLiteral("Recording UltraStar source: %1").arg(QString::fromUtf8(refusal.what())));
      }
      if (!addOriginalAsset(assets, listed, QStringLiteral("karaoke-audio"), audio))
        fail(QStringLiteral("Recording UltraStar audio is no longer a regular file"));
    }
    addCompanions(assets, listed, media, !cdg.isEmpty());
  } catch (const CollectionError& failure) {
    if (error) *error = failure.text;
    return {};
  }
  return assets;
}

}  // namespace kolo::recording
