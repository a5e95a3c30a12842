// The MP3 tag editor dialog: folder listing, selection, preview and save.
#include "operator_state/operator_state.h"

#include "library/song_file_tags.h"

#include <QFileInfo>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::setFileEditorStatus(const QString& text) {
  status_.fileEditorStatus = text;
  setStatusText(text);
}

void KoloQtQuickOperatorState::showFileEditor() {
  fileEditor_.visible = true;
  if (fileEditor_.listing.folder.isEmpty() && !mediaFolder().isEmpty()) {
    loadFileEditorFolder(mediaFolder());
    return;
  }
  setStatusText(QStringLiteral("MP3 Tag Editor visible"));
}

void KoloQtQuickOperatorState::hideFileEditor() {
  fileEditor_.visible = false;
  setStatusText(QStringLiteral("MP3 Tag Editor hidden"));
}

void KoloQtQuickOperatorState::loadFileEditorFolder(const QString& folderUrl) {
  std::optional<FileEditorListing> listing = listFileEditorFolder(folderUrl);
  if (!listing) {
    setFileEditorStatus(QStringLiteral("Choose a readable folder"));
    return;
  }
  fileEditor_.listing = std::move(*listing);
  fileEditor_.selectedRow = -1;
  fileEditor_.tag.clear();
  status_.fileEditorStatus = QStringLiteral("%1 MP3 files").arg(fileEditor_.listing.rows.size());
  setStatusText(QStringLiteral("MP3 Tag Editor loaded %1").arg(QFileInfo(fileEditor_.listing.folder).fileName()));
}

void KoloQtQuickOperatorState::selectFileEditorFile(int rowIndex) {
  if (rowIndex < 0 || rowIndex >= fileEditor_.listing.paths.size()) return;
  fileEditor_.selectedRow = rowIndex;
  fileEditor_.tag = readSongFileTags(fileEditor_.listing.paths.at(rowIndex)).fields;
  fileEditor_.tag.insert(QStringLiteral("index"), rowIndex);
  const QString error = fileEditor_.tag.value(QStringLiteral("error")).toString();
  setFileEditorStatus(error.isEmpty()
                          ? QStringLiteral("Editing %1").arg(fileEditor_.tag.value(QStringLiteral("fileName")).toString())
                          : error);
}

QString KoloQtQuickOperatorState::fileEditorTagPreview(int rowIndex) const {
  if (rowIndex < 0 || rowIndex >= fileEditor_.listing.paths.size()) return {};
  return fileEditorTagPreviewText(readSongFileTags(fileEditor_.listing.paths.at(rowIndex)).fields);
}

bool KoloQtQuickOperatorState::saveFileEditorTag(const QString& title, const QString& artist, const QString& album,
                                                 const QString& year, const QString& track, const QString& genre,
                                                 const QString& comment) {
  const int row = fileEditor_.selectedRow;
  if (row < 0 || row >= fileEditor_.listing.paths.size()) {
    setFileEditorStatus(QStringLiteral("Select an MP3 before saving"));
    return false;
  }
  const QString path = fileEditor_.listing.paths.at(row);
  const QVariantMap fields{{QStringLiteral("title"), title}, {QStringLiteral("artist"), artist},
                           {QStringLiteral("album"), album}, {QStringLiteral("year"), year},
                           {QStringLiteral("track"), track}, {QStringLiteral("genre"), genre},
                           {QStringLiteral("comment"), comment}};
  QString error;
  if (!saveSongFileTags(path, fields, &error)) {
    setFileEditorStatus(error.isEmpty() ? QStringLiteral("Could not save ID3 tag") : error);
    return false;
  }
  selectFileEditorFile(row);
  setFileEditorStatus(QStringLiteral("Saved %1").arg(QFileInfo(path).fileName()));
  return true;
}

}  // namespace kolo::qtquick
