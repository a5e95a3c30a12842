#include "library/tag_editor.h"

#include "library/song_file_tags.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace kolo::qtquick {

std::optional<FileEditorListing> listFileEditorFolder(const QString& folderText) {
  const QFileInfo folder(localPathFromText(folderText));
  if (folderText.trimmed().isEmpty() || !folder.isDir() || folder.isSymLink()) return std::nullopt;
  // Regular files only: no links, FIFOs or devices.
  QFileInfoList files = QDir(folder.absoluteFilePath())
                            .entryInfoList(QDir::Files | QDir::Readable | QDir::NoSymLinks | QDir::Hidden);
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(files.begin(), files.end(),
            [&collator](const QFileInfo& a, const QFileInfo& b) { return collator.compare(a.fileName(), b.fileName()) < 0; });
  FileEditorListing listing;
  listing.folder = folder.absoluteFilePath();
  const QLocale locale;
  for (const QFileInfo& file : files) {
    const QString path = file.absoluteFilePath();
    if (!isMp3File(path)) continue;
    listing.rows.append(QVariantMap{{QStringLiteral("name"), file.fileName()},
                                    {QStringLiteral("path"), path},
                                    {QStringLiteral("size"), locale.formattedDataSize(file.size(), 2)},
                                    {QStringLiteral("modified"),
                                     locale.toString(file.lastModified(), QLocale::ShortFormat)}});
    listing.paths.append(path);
  }
  return listing;
}

QString fileEditorTagPreviewText(const QVariantMap& tags) {
  const QString error = tags.value(QStringLiteral("error")).toString();
  if (!error.isEmpty()) return error;
  static const std::pair<const char*, const char*> kFields[] = {
      {"Title", "title"}, {"Artist", "artist"}, {"Album", "album"},     {"Year", "year"},
      {"Track", "track"}, {"Genre", "genre"},   {"Comment", "comment"},
  };
  QStringList lines;
  for (const auto& [label, key] : kFields) {
    const QString text = tags.value(QLatin1String(key)).toString().trimmed();
    if (!text.isEmpty()) lines.append(QStringLiteral("%1: %2").arg(QLatin1String(label), text));
  }
  return lines.isEmpty() ? QStringLiteral("No ID3 text fields detected") : lines.join(u'\n');
}

}  // namespace kolo::qtquick
