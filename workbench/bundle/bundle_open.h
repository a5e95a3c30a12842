// Opening a recording bundle: admit the folder, fingerprint every file, read
// the manifest and automation, build and measure the tracks, restore the
// saved plan, load the CD+G, and prove nothing changed meanwhile. It writes
// nothing.
#pragma once

#include "bundle/bundle_model.h"
#include "worker/file_result.h"

namespace sonmill {

struct BundleResult {
  bool ok = false;
  QString message;
  QString savedPath;
  BundleModel bundle;
};

BundleResult bundleFailure(const QString& message);

BundleResult openRecordingBundle(const QString& folder, const CancelFlagRef& cancel);

// The absolute path of a readable regular file inside the bundle reached
// without any link, or empty.
QString resolveBundlePath(const QString& root, const QString& relative);

// A JSON object of at most 1 MiB; on failure the message is set and the
// object is empty.
kolo::json::Value readBundleJson(const QString& path, QString& message);

// The folder still holds exactly the fingerprinted files, byte for byte.
bool bundleUnchanged(const BundleModel& bundle, const CancelFlagRef& cancel);

}  // namespace sonmill
