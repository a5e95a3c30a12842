#include "library/media_check.h"

#include "library/song_records.h"
#include "lyrics_lookup/embedded_lyrics.h"
#include "lyrics_lookup/lyric_companion.h"
#include "media/media_format.h"
#include "media/regular_file.h"
#include "media/ultrastar_audio.h"
#include "media/zip_inspection.h"
#include "settings/settings_values.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <optional>

namespace kolo::qtquick {
namespace {

std::filesystem::path fsPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

bool isPlainReadableFile(const QFileInfo& info) { return info.isFile() && !info.isSymLink() && info.isReadable(); }

struct SongIssue {
  QString issue;
  QString detail;
};

// What checking one song came to; `stopped` means the loop was left during it.
struct SongOutcome {
  bool stopped = false;
  SongIssue found;
  QString checkedCdgPath;
  std::optional<AudioQualification> decoded;
};

SongOutcome stoppedOutcome() { return {true, {}, {}, {}}; }

struct LyricStep {
  bool stopped = false;
  bool hasLyrics = false;
  SongIssue found;
};

LyricStep checkLyrics(const QString& mediaPath, const core::MediaFormat& format, const MediaCheckStop& stop) {
  LyricStep step;
  QString label = QStringLiteral("Invalid lyric companion");
  LyricSourceResult source;
  // The core may refuse a name's or a header's bytes: that is this song's issue, not the run's end.
  try {
    source = findLyricCompanion(mediaPath, nullptr, stop);
    if (source.error.isEmpty() && !source.timeline && format.lyricSource == 1) {
      label = QStringLiteral("Invalid embedded lyrics");
      const EmbeddedLyricChoice choice = embeddedLyricRecordDescriptor(mediaPath);
      source = selectEmbeddedLyricRecord(readEmbeddedLyrics(mediaPath, nullptr, stop), choice);
    }
  } catch (const std::exception& error) {
    source = {};
    source.error = QString::fromUtf8(error.what());
  }
  if (stop && stop()) return {true, false, {}};
  if (!source.error.isEmpty()) step.found = {label, source.error};
  step.hasLyrics = source.timeline != nullptr;
  return step;
}

// Steps 5.2 to 5.4: the package or the CD+G graphics of an existing file.
SongOutcome checkPackageOrGraphics(const QString& mediaPath, const QString& effectiveFormat,
                                   const core::MediaFormat& format, bool hasLyrics, SongOutcome outcome,
                                   QString& decoderPath, const MediaCheckStop& stop, const CdgPairingTest& pairsWithCdg) {
  const core::CancellationQuery cancelled = stop;
  if (format.packageKind == 1) {
    try {
      const auto file = core::RegularFile::open(fsPath(mediaPath));
      if (!file) throw std::invalid_argument("Karaoke archive could not be opened");
      core::RegularFileStream stream(*file);
      (void)core::inspectZipArchive(stream, file->size(), cancelled);
    } catch (const std::exception& error) {
      if (stop && stop()) return stoppedOutcome();
      outcome.found = {QStringLiteral("Invalid karaoke archive"), QString::fromUtf8(error.what())};
    }
    return outcome;
  }
  if (format.packageKind == 2) {
    try {
      decoderPath = QString::fromStdString(core::resolveUltraStarAudio(fsPath(mediaPath), cancelled).audioPath.string());
    } catch (const std::exception& error) {
      if (stop && stop()) return stoppedOutcome();
      outcome.found = {QStringLiteral("Invalid UltraStar song"), QString::fromUtf8(error.what())};
    }
    return outcome;
  }
  const bool pairs = format.cdgPairing == 1 || (pairsWithCdg && pairsWithCdg(effectiveFormat));
  if (outcome.checkedCdgPath.isEmpty() && !(pairs && !hasLyrics)) return outcome;
  if (outcome.checkedCdgPath.isEmpty()) {
    core::CdgCompanionLookup lookup;
    try {
      lookup = core::findCdgCompanion(fsPath(mediaPath), cancelled);
    } catch (const std::exception&) {
      lookup.status = 3;
    }
    if (stop && stop()) return stoppedOutcome();
    if (lookup.status == 2) {
      outcome.found = {QStringLiteral("Ambiguous CDG companions"),
                       QStringLiteral("More than one recognized companion matches this song. Keep one matching CDG "
                                      "companion in this folder.")};
      return outcome;
    }
    if (lookup.status == 3) {
      outcome.found = {QStringLiteral("CDG lookup failed"),
                       QStringLiteral("The companion folder could not be checked within its 10000-entry limit.")};
      return outcome;
    }
    outcome.checkedCdgPath = QString::fromStdString(lookup.path);
  }
  const QFileInfo cdg(outcome.checkedCdgPath);
  if (outcome.checkedCdgPath.isEmpty() || !cdg.isFile() || cdg.isSymLink()) {
    outcome.found.issue = QStringLiteral("Missing CDG");
  } else if (!cdg.isReadable()) {
    outcome.found.issue = QStringLiteral("Unreadable CDG");
  }
  return outcome;
}

SongOutcome checkSong(const QVariantMap& row, const MediaCheckStop& stop, const CdgPairingTest& pairsWithCdg,
                      const AudioDecoderTest& decoder) {
  const QString mediaPath = row.value(QStringLiteral("path")).toString();
  SongOutcome outcome;
  outcome.checkedCdgPath = row.value(QStringLiteral("cdgPath")).toString();
  const QFileInfo media(mediaPath);
  const bool plainFile = !mediaPath.isEmpty() && isPlainReadableFile(media);

  std::optional<core::MediaFormat> format;
  if (plainFile) {
    try {
      format = core::mediaFormatForPath(fsPath(mediaPath));
    } catch (const std::exception& error) {
      outcome.found = {QStringLiteral("Unsupported media"), QString::fromUtf8(error.what())};
      return outcome;
    }
  }
  const QString effectiveFormat =
      format ? QString::fromUtf8(format->name.data(), static_cast<qsizetype>(format->name.size()))
             : row.value(QStringLiteral("format")).toString();
  QString decoderPath = format && format->mediaClass == 0 ? mediaPath : QString();

  if (!format && plainFile) {
    outcome.found = {QStringLiteral("Unsupported media"),
                     QStringLiteral("This file does not match a supported media extension or recognized MP3/MP4 "
                                    "signature.")};
    return outcome;
  }
  bool hasLyrics = false;
  if (format && outcome.checkedCdgPath.isEmpty() && format->lyricSource <= 1) {
    const LyricStep lyrics = checkLyrics(mediaPath, *format, stop);
    if (lyrics.stopped) return stoppedOutcome();
    hasLyrics = lyrics.hasLyrics;
    outcome.found = lyrics.found;
  }
  if (outcome.found.issue.isEmpty()) {
    if (mediaPath.isEmpty() || !media.isFile() || media.isSymLink()) {
      outcome.found.issue = QStringLiteral("Missing media");
    } else if (!media.isReadable()) {
      outcome.found.issue = QStringLiteral("Unreadable media");
    } else if (format) {
      outcome = checkPackageOrGraphics(mediaPath, effectiveFormat, *format, hasLyrics, std::move(outcome),
                                       decoderPath, stop, pairsWithCdg);
      if (outcome.stopped) return outcome;
    }
  }
  if (outcome.found.issue.isEmpty() && !decoderPath.isEmpty()) {
    const AudioQualification decoded = decoder ? decoder(decoderPath, stop) : qualifyAudioFile(decoderPath, stop);
    if (decoded.status == 2 || (stop && stop())) return stoppedOutcome();
    outcome.decoded = decoded;
    if (decoded.status != 0) outcome.found = {QStringLiteral("Audio cannot be decoded"), decoded.message};
  }
  return outcome;
}

}  // namespace

QVariantMap checkLibraryMedia(const QVariantList& songRows, int cap, const MediaCheckStop& stop,
                              const CdgPairingTest& pairsWithCdg, const AudioDecoderTest& decoder) {
  const qsizetype limit = std::max(cap, 0);
  QVariantList issues;
  issues.reserve(std::min(limit, songRows.size()));
  int checked = 0, decoderChecked = 0, issueCount = 0;
  double decoderTotalMs = 0.0, decoderMaxMs = 0.0;
  for (const QVariant& value : songRows) {
    if (stop && stop()) break;
    const QVariantMap row = value.toMap();
    const SongOutcome outcome = checkSong(row, stop, pairsWithCdg, decoder);
    if (outcome.stopped) break;
    if (outcome.decoded) {
      ++decoderChecked;
      decoderTotalMs += outcome.decoded->elapsedMilliseconds;
      decoderMaxMs = std::max(decoderMaxMs, outcome.decoded->elapsedMilliseconds);
    }
    ++checked;
    if (outcome.found.issue.isEmpty()) continue;
    ++issueCount;
    if (issues.size() >= limit) continue;
    QVariantMap issueRow = row;
    issueRow.insert(QStringLiteral("issue"), outcome.found.issue);
    issueRow.insert(QStringLiteral("mediaPath"), row.value(QStringLiteral("path")).toString());
    issueRow.insert(QStringLiteral("cdgPath"), outcome.checkedCdgPath);
    if (!outcome.found.detail.isEmpty()) issueRow.insert(QStringLiteral("detail"), outcome.found.detail);
    issues.append(issueRow);
  }
  return {{QStringLiteral("checked"), checked},
          {QStringLiteral("decoderChecked"), decoderChecked},
          {QStringLiteral("decoderTotalMs"), decoderTotalMs},
          {QStringLiteral("decoderMaxMs"), decoderMaxMs},
          {QStringLiteral("issueCount"), issueCount},
          {QStringLiteral("capped"), issueCount > issues.size()},
          {QStringLiteral("issues"), issues}};
}

QVariantMap mediaPreflightTask(const std::atomic_bool& shuttingDown, const QVariantList& songRows, int cap,
                               quint64 libraryRevision, const AudioDecoderTest& decoder) {
  const MediaCheckStop stop = [&shuttingDown] { return shuttingDown.load(); };
  const CdgPairingTest pairs = [](const QString& format) {
    return kolo_media_extension_pairs_with_cdg(format.toUtf8().constData()) != 0;
  };
  QVariantMap result = checkLibraryMedia(songRows, cap, stop, pairs, decoder);
  result.insert(QStringLiteral("libraryRevision"), QVariant::fromValue(libraryRevision));
  return result;
}

QHash<int, QString> mediaIssuesBySongId(const QVariantList& issueRows) {
  QHash<int, QString> index;
  for (const QVariant& row : issueRows) {
    const QVariantMap map = row.toMap();
    index.insert(map.value(QStringLiteral("songId")).toInt(), map.value(QStringLiteral("issue")).toString());
  }
  return index;
}

QString mediaCheckStatusText(bool checkInProgress, const QHash<int, QString>& issues, int songId,
                             const QString& cdgPath, const QString& summary) {
  if (checkInProgress) return QStringLiteral("Checking");
  if (const auto it = issues.constFind(songId); it != issues.constEnd()) return *it;
  if (summary == QLatin1String("Media files not checked")) return QStringLiteral("Not checked");
  return cdgPath.isEmpty() ? QStringLiteral("Audio OK") : QStringLiteral("Ready");
}

QString mediaCheckSummaryText(const QVariantMap& result) {
  const int checked = result.value(QStringLiteral("checked")).toInt();
  const int issueCount = result.value(QStringLiteral("issueCount")).toInt();
  if (checked == 0) return QStringLiteral("No media files to check");
  if (issueCount == 0) return QStringLiteral("%1 media files OK").arg(checked);
  if (result.value(QStringLiteral("capped")).toBool())
    return QStringLiteral("At least %1 of %2 media files need attention").arg(issueCount).arg(checked);
  return QStringLiteral("%1 of %2 media files need attention").arg(issueCount).arg(checked);
}

}  // namespace kolo::qtquick
