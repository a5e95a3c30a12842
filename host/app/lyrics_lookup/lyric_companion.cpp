#include "lyrics_lookup/lyric_companion.h"

#include "media/regular_file.h"
#include "text_boundary/text_boundary.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace kolo::qtquick {
namespace {

struct CompanionKind {
  const char* suffix;
  int profile;
};

constexpr std::array<CompanionKind, 3> kKinds{{{"lrc", 1}, {"srt", 3}, {"vtt", 4}}};

std::string keyOf(const QString& completeBaseName) {
  const QByteArray utf8 = completeBaseName.toUtf8();
  return core::companionKey(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

LyricTimelineOwner parseTimeline(int profile, const std::string& bytes) {
  return ownLyricTimeline(kolo_lyric_timeline_parse(profile, bytes.data(), bytes.size()));
}

LyricSourceResult readCandidate(const QString& candidate, const CompanionKind& kind, const LyricStop& stop) {
  LyricSourceResult result;
  const QFileInfo info(candidate);
  result.path = info.canonicalFilePath();
  if (info.isSymLink() || !info.isFile() || info.size() > kLyricCompanionByteLimit) {
    result.error = QStringLiteral("Lyrics must be a regular file within the 256 KiB limit");
    return result;
  }
  // Opened without following a link or blocking, so a swap after the check is caught.
  const auto file = core::RegularFile::open(QFile::encodeName(candidate).toStdString());
  if (!file) {
    result.error = QStringLiteral("Unable to read lyric companion");
    return result;
  }
  const auto bytes = file->readAll(kLyricCompanionByteLimit);
  if (!bytes) {
    result.error = QStringLiteral("Unable to read bounded lyric companion");
    return result;
  }
  LyricTimelineOwner timeline = parseTimeline(kind.profile, *bytes);
  if (kind.profile == 1 && (!timeline || kolo_lyric_timeline_ok(timeline.get()) == 0))
    timeline = parseTimeline(2, *bytes);
  if (stop.requested()) return {};
  if (timeline && kolo_lyric_timeline_ok(timeline.get()) != 0) {
    result.timeline = std::move(timeline);
  } else {
    result.error = lyricTimelineErrorText(timeline.get());
  }
  return result;
}

}  // namespace

LyricSourceResult findLyricCompanion(const QString& mediaPath, const std::atomic_bool* stopFlag,
                                     const std::function<bool()>& stopPredicate) {
  const LyricStop stop{stopFlag, stopPredicate};
  if (mediaPath.isEmpty() || stop.requested()) return {};
  const QFileInfo media(mediaPath);
  const std::string songKey = keyOf(media.completeBaseName());

  std::array<QStringList, kKinds.size()> candidates;
  QDirIterator entries(media.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  int count = 0;
  while (entries.hasNext()) {
    if (stop.requested()) return {};
    entries.next();
    if (++count > kLyricCompanionEntryLimit) {
      LyricSourceResult result;
      result.error = QStringLiteral("Lyric companion lookup exceeds the 10000-entry directory limit");
      return result;
    }
    const QFileInfo entry = entries.fileInfo();
    const QString suffix = entry.suffix().toLower();
    for (size_t k = 0; k < kKinds.size(); ++k) {
      if (suffix == QLatin1String(kKinds[k].suffix) && keyOf(entry.completeBaseName()) == songKey)
        candidates[k].append(entry.absoluteFilePath());
    }
  }

  for (size_t k = 0; k < kKinds.size(); ++k) {
    if (stop.requested()) return {};
    if (candidates[k].isEmpty()) continue;
    if (candidates[k].size() > 1) {
      LyricSourceResult result;
      result.error = QStringLiteral("Ambiguous lyric companions for %1").arg(QString::fromLatin1(kKinds[k].suffix).toUpper());
      return result;
    }
    return readCandidate(candidates[k].front(), kKinds[k], stop);
  }
  return {};
}

}  // namespace kolo::qtquick
