// The host's writing side of a recording bundle: the folder with copies of
// the song's files, the automation document and the first manifest, and the
// manifest's finalisation when the recorder stops. Runs on the caller's thread.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "multitrack/recording_source.h"
#include "recording_bundle/original_assets.h"

namespace kolo::recording {

struct RecordingBundleRequest {
  QString bundlePath;
  QList<OriginalAsset> assets;
  QList<qtquick::RecordingSource> tracks;
  int sampleRate = 48000;
};

struct RecordingBundleResult {
  bool ok = false;
  QString bundlePath;
  QString capturePath;
  QString manifestPath;
  QString error;
  QVariantList assets;
};

struct RecordingBundleFinalization {
  QString bundlePath;
  QString capturePath;
  QVariantList tracks;
  qint64 framesWritten = 0;
  int sampleRate = 0;
  int channelCount = 0;
  QString error;
  bool ok = false;
};

// A bundle folder name not taken yet in `destination`; creates nothing.
QString uniqueRecordingBundlePath(const QString& destination, const QString& label);

// Creates the bundle folder itself under the first free name, so that a
// folder appearing after a name check is never written into. Empty when it
// cannot be made.
QString reserveRecordingBundleFolder(const QString& destination, const QString& label);

RecordingBundleResult createRecordingBundle(const RecordingBundleRequest& request);

QString bundleAssetFileName(const QString& source, const QString& assetId, QSet<QString>& usedNames);

QJsonObject recordingAutomationScaffold();

bool writeJsonFileAtomically(const QString& path, const QJsonObject& object, QString* error = nullptr);

bool finalizeRecordingBundle(const RecordingBundleFinalization& finalization, QString* error = nullptr);

}  // namespace kolo::recording
