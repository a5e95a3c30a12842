// Lyric records of the draft, the reviewed LRC import and the LRC export.
#include "document/audio_document.h"
#include "document/lyric_import.h"
#include "worker/field_keys.h"
#include "worker/lrc_files.h"

#include <QDir>
#include <QFileInfo>

QVariantList AudioDocument::lyrics() const { return fields().value(sonmill::kLyricsKey).toList(); }

bool AudioDocument::lyricsWritable() const {
  return loaded() && !conversionLocksMetadata() && !chapterRepairStaged() &&
         originalMetadata_.value("lyricsWritable").toBool();
}

bool AudioDocument::setLyrics(const QVariantList& records) {
  if (busy() || !lyricsWritable()) return false;
  return stageRecords(sonmill::kLyricsKey, records, sonmill::lyricsEditState(fileSnapshot(), records),
                      QStringLiteral("Lyrics were not changed."),
                      QStringLiteral("Lyrics staged. Review before Write Metadata or Save Copy."));
}

void AudioDocument::importLrc(const QUrl& url) {
  if (busy() || !lyricsWritable() || !url.isLocalFile()) return;
  clearLyricImport();
  const QString path = url.toLocalFile();
  const auto import = engines_.importLrcFile;
  startJob(QStringLiteral("lyrics-import"), QStringLiteral("Reading lyrics for timing review…"),
           [import, path](const sonmill::CancelFlagRef& cancel) { return import(path, cancel); });
}

bool AudioDocument::stageLrc(const QString& language, const QString& description, bool applyOffset,
                             bool headersReviewed) {
  if (busy() || !lyricsWritable() || !lyricImport_.value("ok").toBool() || !headersReviewed) return false;
  const auto record = sonmill::lrcImportRecord(lyricImport_, language, description, applyOffset);
  if (!record) {
    setStatus(QStringLiteral("Import was not applied."),
              QStringLiteral("The offset puts a cue outside the supported timeline. Review it instead of clipping cues."));
    return false;
  }
  if (!setLyrics(lyrics() << *record)) return false;
  clearLyricImport();
  return true;
}

void AudioDocument::clearLyricImport() {
  if (lyricImport_.isEmpty()) return;
  lyricImport_.clear();
  emit lyricImportChanged();
}

void AudioDocument::exportLrc(int index, const QUrl& url) {
  const QVariantList records = lyrics();
  if (busy() || index < 0 || index >= records.size() || !url.isLocalFile()) return;
  const QVariantMap record = records[index].toMap();
  const QString path = url.toLocalFile();
  const auto exportFile = engines_.exportLrcFile;
  startJob(QStringLiteral("lyrics-export"), QStringLiteral("Staging a new lyric file…"),
           [exportFile, record, path](const sonmill::CancelFlagRef& cancel) { return exportFile(record, path, cancel); });
}

QUrl AudioDocument::suggestedLrcUrl() const {
  const QFileInfo file(filePath_);
  return QUrl::fromLocalFile(file.dir().filePath(file.completeBaseName() + ".lrc"));
}
