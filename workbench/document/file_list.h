// The document's list of up to 1,000 audio files: which requested entries
// are admitted and what the list becomes.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace sonmill {

inline constexpr qsizetype kMaxListedFiles = 1000;

struct FileSelection {
  bool ok = false;
  QString status;  // the refusal, when not ok
  QString error;
  QStringList chosen;  // canonical paths, first occurrence kept
};

// Every entry must be a local file URL naming a readable regular file, not a
// link, with a supported suffix; the first that is not refuses the request.
FileSelection chooseAudioFiles(const QVariantList& urls);

// `current` (when appending) plus the chosen paths it lacks; nothing when
// that would pass 1,000 entries.
std::optional<QStringList> candidateFileList(const QStringList& current, const QStringList& chosen, bool append);

inline const QString kFileListLimitStatus = QStringLiteral("The file list is limited to 1,000 audio files.");

// "path", "name" and "folder" of each entry.
QVariantList fileRows(const QStringList& paths);

// The list after a saved copy took the place of `oldPath`: the copy's path
// stands at the old entry and appears nowhere else.
QStringList replaceListedPath(const QStringList& list, const QString& oldPath, const QString& newPath);

}  // namespace sonmill
