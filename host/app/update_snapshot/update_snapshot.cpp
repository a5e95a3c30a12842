#include "update_snapshot/update_snapshot.h"

#include "update_snapshot/source_locations.h"

#include "media/regular_file.h"
#include "private_files/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace kolo::update_snapshot {
namespace {

using kolo::core::RegularFile;

const QString kReceiptName = QStringLiteral("receipt.json");
const QString kSourceLocationsName = QStringLiteral("source-locations.json");
constexpr qint64 kHashReadBytes = 262144;

bool versionText(const QString& version) {
  static const QRegularExpression pattern(QStringLiteral("^1\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)$"));
  return pattern.match(version).hasMatch();
}

bool componentName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[a-z0-9][a-z0-9._-]{0,95}$"));
  return name != kReceiptName && pattern.match(name).hasMatch();
}

bool sha256Text(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[a-f0-9]{64}$"));
  return pattern.match(text).hasMatch();
}

std::optional<RegularFile> openRegular(const QString& path) {
  return RegularFile::open(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

// The whole file when it holds at most `limit` bytes; at most one byte more
// is asked for, and the count read must match the size seen at open.
std::optional<QByteArray> readBounded(const RegularFile& file, qint64 limit) {
  if (file.size() > static_cast<uint64_t>(limit)) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(file.size()) + 1, Qt::Uninitialized);
  uint64_t filled = 0;
  while (filled < static_cast<uint64_t>(bytes.size())) {
    const int64_t got = file.readAt(
        filled, {reinterpret_cast<uint8_t*>(bytes.data()) + filled, static_cast<size_t>(bytes.size()) - filled});
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<uint64_t>(got);
  }
  if (filled != file.size()) return std::nullopt;
  bytes.truncate(static_cast<qsizetype>(filled));
  return bytes;
}

bool isPlainFolder(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && info.isDir() && !info.isSymLink();
}

bool rootAndAncestorsArePlainFolders(QString path) {
  for (;;) {
    if (!isPlainFolder(path)) return false;
    const QString parent = QFileInfo(path).path();
    if (parent == path) return true;
    path = parent;
  }
}

bool prepareStore(const QString& store) {
  if (QFileInfo(store).isSymLink() || !QDir().mkpath(store) || !isPlainFolder(store)) return false;
  return QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

qsizetype entryCount(const QString& folder, QDir::Filters kinds) {
  return QDir(folder).entryList(kinds | QDir::Hidden | QDir::NoDotAndDotDot).size();
}

// libcrypto's SHA-256 runs several times faster than Qt's on large components.
class Sha256 {
 public:
  Sha256() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    ok_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) == 1;
  }
  void add(const void* data, size_t size) { ok_ = ok_ && EVP_DigestUpdate(context_.get(), data, size) == 1; }
  // Lowercase hexadecimal; empty when libcrypto failed.
  QString hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ok_ || EVP_DigestFinal_ex(context_.get(), digest, &length) != 1) return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), length).toHex());
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
  bool ok_ = false;
};

QString sha256Hex(const QByteArray& bytes) {
  Sha256 hash;
  hash.add(bytes.constData(), static_cast<size_t>(bytes.size()));
  return hash.hex();
}

// Empty when the file hashes to `sha256` at exactly `size` bytes.
QString checkComponentFile(const QString& path, qint64 size, const QString& sha256) {
  const std::optional<RegularFile> file = openRegular(path);
  if (!file || file->size() != static_cast<uint64_t>(size))
    return QStringLiteral("Update snapshot component is unavailable or changed");
  Sha256 hash;
  std::vector<uint8_t> block(kHashReadBytes);
  qint64 total = 0;
  for (;;) {
    const int64_t got = file->readAt(static_cast<uint64_t>(total), block);
    if (got < 0) return QStringLiteral("Update snapshot component could not be read");
    if (got == 0) break;
    total += got;
    if (total > size) return QStringLiteral("Update snapshot component grew during validation");
    hash.add(block.data(), static_cast<size_t>(got));
  }
  if (total != size || hash.hex() != sha256)
    return QStringLiteral("Update snapshot component hash differs");
  return {};
}

bool wholeSize(const QJsonValue& value, qint64& size) {
  if (!value.isDouble()) return false;
  const double number = value.toDouble();
  if (number < 0 || number > kSnapshotMaxBytes || std::floor(number) != number) return false;
  size = static_cast<qint64>(number);
  return true;
}

QString checkComponents(const QString& folder, const QJsonObject& components) {
  QStringList names = components.keys();
  std::sort(names.begin(), names.end());
  qint64 total = 0;
  for (const QString& name : names) {
    const QJsonValue entry = components.value(name);
    if (!componentName(name) || !entry.isObject()) return QStringLiteral("Update snapshot component is invalid");
    const QJsonObject record = entry.toObject();
    qint64 size = 0;
    const QJsonValue sha256 = record.value(QStringLiteral("sha256"));
    if (!wholeSize(record.value(QStringLiteral("size")), size) || !sha256.isString() ||
        !sha256Text(sha256.toString())) {
      return QStringLiteral("Update snapshot component limits are invalid");
    }
    total += size;
    if (total > kSnapshotMaxBytes) return QStringLiteral("Update snapshot exceeds its data limit");
    const QString problem = checkComponentFile(QDir(folder).filePath(name), size, sha256.toString());
    if (!problem.isEmpty()) return problem;
  }
  return {};
}

bool fail(QString& message, const QString& text) {
  message = text;
  return false;
}

}  // namespace

bool readSnapshotSource(SnapshotComponents& components, const QString& name, const QString& path) {
  const std::optional<RegularFile> file = openRegular(path);
  if (!file) return false;
  std::optional<QByteArray> bytes = readBounded(*file, kSnapshotSourceMaxBytes);
  if (!bytes) return false;
  components.insert(name, std::move(*bytes));
  return true;
}

bool writeSnapshotFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  return kolo::private_files::writeFileAtomically(QDir(folder).filePath(name), bytes);
}

QString allocateUpdateSnapshot(const QString& root, const QString& version, const SnapshotComponents& components,
                               QString& message) {
  if (!versionText(version) || components.isEmpty() || components.size() > kSnapshotMaxComponents) {
    message = QStringLiteral("Invalid update snapshot identity or file count");
    return {};
  }
  qint64 total = 0;
  for (auto it = components.cbegin(); it != components.cend(); ++it) {
    if (!componentName(it.key())) {
      message = QStringLiteral("Invalid update snapshot filename");
      return {};
    }
    total += it.value().size();
    if (total > kSnapshotMaxBytes) {
      message = QStringLiteral("Update snapshot exceeds 64 MiB");
      return {};
    }
  }
  if (root.isEmpty() || !QDir::isAbsolutePath(root) || QDir::cleanPath(root) != root) {
    message = QStringLiteral("Update snapshot root must be an absolute clean directory");
    return {};
  }
  if (!rootAndAncestorsArePlainFolders(root)) {
    message = QStringLiteral("Update snapshot root contains an unavailable or linked directory");
    return {};
  }
  const QString store = QDir(root).filePath(QStringLiteral("update-data-snapshots"));
  if (!prepareStore(store)) {
    message = QStringLiteral("Cannot prepare private update snapshot storage");
    return {};
  }
  if (entryCount(store, QDir::Dirs) >= kSnapshotMaxComponents) {
    message = QStringLiteral("Update snapshot retention limit reached; preserve existing recovery data");
    return {};
  }
  QTemporaryDir folder(QDir(store).filePath(QStringLiteral("prepared-XXXXXX")));
  if (!folder.isValid()) {
    message = QStringLiteral("Cannot allocate update snapshot");
    return {};
  }
  QJsonObject receiptComponents;
  for (auto it = components.cbegin(); it != components.cend(); ++it) {
    if (!writeSnapshotFile(folder.path(), it.key(), it.value())) {
      message = QStringLiteral("Could not retain prepared update data");
      return {};
    }
    const QString digest = sha256Hex(it.value());
    if (digest.isEmpty()) {
      message = QStringLiteral("Could not retain prepared update data");
      return {};
    }
    receiptComponents.insert(it.key(), QJsonObject{{QStringLiteral("size"), static_cast<qint64>(it.value().size())},
                                                   {QStringLiteral("sha256"), digest}});
  }
  const QJsonObject receipt{
      {QStringLiteral("schemaVersion"), 1},
      {QStringLiteral("installedVersion"), version},
      {QStringLiteral("createdAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
      {QStringLiteral("components"), receiptComponents}};
  if (!writeSnapshotFile(folder.path(), kReceiptName, QJsonDocument(receipt).toJson(QJsonDocument::Compact))) {
    message = QStringLiteral("Could not retain update snapshot receipt");
    return {};
  }
  folder.setAutoRemove(false);
  return folder.path();
}

bool validateUpdateSnapshot(const QString& folder, const QString& expectedVersion, QString& message) {
  if (!isPlainFolder(folder) || QFileInfo(folder).canonicalFilePath() != folder)
    return fail(message, QStringLiteral("Update data snapshot path is invalid"));
  const std::optional<RegularFile> receiptFile = openRegular(QDir(folder).filePath(kReceiptName));
  const std::optional<QByteArray> receiptBytes =
      receiptFile ? readBounded(*receiptFile, kSnapshotRecordMaxBytes) : std::nullopt;
  if (!receiptBytes) return fail(message, QStringLiteral("Update data receipt is unavailable"));
  const QJsonDocument document = QJsonDocument::fromJson(*receiptBytes);
  const QJsonObject receipt = document.object();
  const QJsonValue components = receipt.value(QStringLiteral("components"));
  const qsizetype count = components.toObject().size();
  if (!document.isObject() || receipt.value(QStringLiteral("schemaVersion")) != QJsonValue(1) ||
      receipt.value(QStringLiteral("installedVersion")) != QJsonValue(expectedVersion) || !components.isObject() ||
      count < 1 || count > kSnapshotMaxComponents) {
    return fail(message, QStringLiteral("Update data receipt identity is invalid"));
  }
  if (entryCount(folder, QDir::AllEntries | QDir::System) != count + 1)
    return fail(message, QStringLiteral("Update snapshot contains unexpected files"));
  const QString problem = checkComponents(folder, components.toObject());
  if (!problem.isEmpty()) return fail(message, problem);
  if (components.toObject().contains(kSourceLocationsName)) {
    const std::optional<RegularFile> file = openRegular(QDir(folder).filePath(kSourceLocationsName));
    const std::optional<QByteArray> bytes = file ? readBounded(*file, kSnapshotRecordMaxBytes) : std::nullopt;
    if (!bytes) return fail(message, QStringLiteral("Update source locations exceed their limits"));
    if (!checkSourceLocations(*bytes, message)) return false;
  }
  message.clear();
  return true;
}

}  // namespace kolo::update_snapshot
