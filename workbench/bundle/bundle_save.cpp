#include "bundle/bundle_save.h"

#include "bundle/bundle_mix.h"
#include "bundle/bundle_plan.h"
#include "worker/file_digest.h"
#include "worker/publish_file.h"
#include "worker/sha256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdio.h>

namespace sonmill {
namespace {

constexpr qint64 kChunk = 1048576;
const char* const kCurrentSchema = "ca.calderinedigital.kolo.recording-bundle";

// One asset copied into the staging folder, digested while copied and again
// from disk; empty on success, else the message.
QString copyAsset(const BundleModel& bundle, const BundleAsset& asset, const QString& staging,
                  const CancelFlagRef& cancel) {
  const QString source = resolveBundlePath(bundle.rootPath, asset.relativePath);
  const QString target = staging + "/" + asset.relativePath;
  if (source.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()))
    return QStringLiteral("Cannot copy a bundle asset.");
  QFile in(source);
  QFile out(target);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
    return QStringLiteral("Cannot create a bundle asset copy.");
  Sha256 digest;
  qint64 copied = 0;
  QByteArray chunk(kChunk, Qt::Uninitialized);
  for (;;) {
    if (cancelRequested(cancel)) return QStringLiteral("Bundle copy cancelled.");
    const qint64 got = in.read(chunk.data(), kChunk);
    if (got < 0 || (got == 0 && !in.atEnd())) return QStringLiteral("Bundle copy failed.");
    if (got == 0) break;
    if (out.write(chunk.constData(), got) != got) return QStringLiteral("Bundle copy failed.");
    digest.add(QByteArrayView(chunk.constData(), got));
    copied += got;
  }
  if (copied != asset.size || digest.result() != asset.sha256 || !out.flush())
    return QStringLiteral("Bundle changed while copying.");
  out.close();
  if (fileSha256(target, cancel) != asset.sha256) return QStringLiteral("Bundle copy verification failed.");
  return {};
}

kolo::json::Value savedManifest(const BundleModel& bundle, const BundleEditPlan& plan) {
  kolo::json::Value manifest = bundle.manifest;
  manifest["schema"] = kCurrentSchema;
  manifest["sonmill"] = bundleEditSection(bundle, plan);
  if (!manifest.contains("automation") || !manifest["automation"].is_object())
    manifest["automation"] = kolo::json::Value::object();
  manifest["automation"]["effectsPath"] = bundle.effectsPath.toStdString();
  return manifest;
}

bool readsBackAs(const QString& path, const kolo::json::Value& expected) {
  QString message;
  const kolo::json::Value read = readBundleJson(path, message);
  return message.isEmpty() && kolo::json::exact_equal(read, expected);
}

}  // namespace

bool writeBundleJson(const QString& path, const kolo::json::Value& object) {
  std::string text;
  try {
    // nlohmann::json keeps its members in a std::map: sorted keys.
    text = nlohmann::json(object).dump(4);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const qint64 size = static_cast<qint64>(text.size());
  return file.write(text.data(), size) == size && file.flush();
}

BundleResult saveBundleCopy(const BundleModel& bundle, const BundleEditPlan& plan, const QString& destination,
                            const CancelFlagRef& cancel) {
  QString message;
  if (!validateBundleEditPlan(bundle, plan, message)) return bundleFailure(message);
  const QFileInfo target(destination);
  const QString parent = target.absolutePath();
  if (target.suffix().toLower() != "kolo" || target.exists() || target.isSymLink() || !QFileInfo(parent).isDir() ||
      !outsideBundle(bundle.rootPath, parent))
    return bundleFailure(QStringLiteral("Choose a new .kolo folder outside this bundle."));
  if (!bundleUnchanged(bundle, cancel))
    return bundleFailure(QStringLiteral("Bundle changed or save cancelled. Reopen it."));

  QTemporaryDir staging(parent + QStringLiteral("/.sonmill-bundle-XXXXXX"));
  if (!staging.isValid()) return bundleFailure(QStringLiteral("Cannot stage a bundle copy."));
  for (const BundleAsset& asset : bundle.assets) {
    message = copyAsset(bundle, asset, staging.path(), cancel);
    if (!message.isEmpty()) return bundleFailure(message);
  }

  const kolo::json::Value manifest = savedManifest(bundle, plan);
  const QString effects = staging.filePath(bundle.effectsPath);
  const QString manifestPath = staging.filePath(QStringLiteral("manifest.json"));
  if (!QDir().mkpath(QFileInfo(effects).absolutePath()) ||
      !writeBundleJson(effects, updatedAutomation(bundle, plan)) || !writeBundleJson(manifestPath, manifest))
    return bundleFailure(QStringLiteral("Cannot save the edit plan."));
  if (!readsBackAs(manifestPath, manifest) || !readsBackAs(effects, updatedAutomation(bundle, plan)))
    return bundleFailure(QStringLiteral("Bundle plan readback failed."));
  if (!bundleUnchanged(bundle, cancel))
    return bundleFailure(QStringLiteral("Bundle changed before publication."));

  // RENAME_NOREPLACE: a plain rename would silently replace an empty folder
  // created at the destination meanwhile.
  const QString published = target.absoluteFilePath();
  if (::renameat2(AT_FDCWD, QFile::encodeName(staging.path()).constData(), AT_FDCWD,
                  QFile::encodeName(published).constData(), RENAME_NOREPLACE) != 0)
    return bundleFailure(QStringLiteral("Bundle destination already exists or publication failed."));
  staging.setAutoRemove(false);
  syncFolderOf(published);
  BundleResult result;
  result.ok = true;
  result.savedPath = published;
  return result;
}

}  // namespace sonmill
