// The structural checks a reader applies before it trusts a recording bundle:
// layout, sizes, stored paths, ids and the manifest's sections. Decoding the
// audio and the CD+G graphics is left to the reader that plays them.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace kolo::recording {

// The two readers accept different older schema ids.
enum class BundleReader { Workbench, Vault };

// One audio track a bundle offers: an original karaoke file or a manifest track.
struct BundleAudioTrack {
  QString id;
  QString name;
  QString filePath;  // absolute: the original file, or the capture for a manifest track
  bool original = false;
  bool captured = false;
  int ordinal = -1;  // channel in the capture; -1 for originals
};

struct RecordingBundleCheck {
  bool ok = false;
  QString error;
  QJsonObject manifest;
  QJsonObject automation;  // empty when the manifest names no automation document
  QList<BundleAudioTrack> audioTracks;
};

RecordingBundleCheck checkRecordingBundle(const QString& folder, BundleReader reader);

// A stored relative path ("bundlePath", capture "path", "effectsPath") that
// names a readable regular file inside `folder`, reached without links; its
// absolute path, or empty.
QString resolveBundlePath(const QString& folder, const QString& stored);

}  // namespace kolo::recording
