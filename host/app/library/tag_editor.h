// The MP3 tag editor's folder listing, selection and tag preview.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace kolo::qtquick {

struct FileEditorListing {
  QString folder;      // absolute path
  QVariantList rows;   // {"name", "path", "size", "modified"}
  QStringList paths;   // the rows' paths, same order
};

struct FileEditorState {
  bool visible = false;
  FileEditorListing listing;
  int selectedRow = -1;
  QVariantMap tag;
};

// The MP3 files among the readable regular files of a folder (a path or a
// local file URL), by name without regard to case; nothing when the folder
// is missing, not a folder or a link.
std::optional<FileEditorListing> listFileEditorFolder(const QString& folderText);

// "Label: text" lines of the non-empty ID3 text fields; the reader's error,
// or "No ID3 text fields detected".
QString fileEditorTagPreviewText(const QVariantMap& tags);

}  // namespace kolo::qtquick
