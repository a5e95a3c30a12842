#include "vault/vault_archive.h"

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <vector>

#include "media/regular_file.h"
#include "vault/vault_error.h"
#include "vault/vault_files.h"
#include "vault_archive/vault_archive_format.h"
#include "vault_archive/vault_archive_reader.h"

namespace kolo::vault {
namespace {

struct GatheredFile {
  QString path;
  QString archivePath;
};

bool isFinalizedBundle(const QString& folder) {
  const QJsonObject manifest =
      QJsonDocument::fromJson(readBoundedFile(folder + QStringLiteral("/manifest.json"), 1048576)).object();
  const QString schema = manifest.value(QStringLiteral("schema")).toString();
  return (schema == QStringLiteral("ca.calderinedigital.kolo.recording-bundle") ||
          schema == QStringLiteral("ca.pellorydigitalfoundry.kolo.recording-bundle")) &&
         manifest.value(QStringLiteral("schemaVersion")) == QJsonValue(1) &&
         manifest.value(QStringLiteral("status")).toString() == QStringLiteral("saved");
}

std::vector<GatheredFile> gatherBundle(const QString& folder) {
  std::vector<GatheredFile> files;
  const QDir root(folder);
  QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    walk.next();
    const QFileInfo entry = walk.fileInfo();
    if (entry.isSymLink()) failVault(QStringLiteral("Bundle symlinks are refused"));
    struct stat info {};
    if (::lstat(QFile::encodeName(entry.filePath()).constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (files.size() >= static_cast<size_t>(kMaxArchiveFiles)) failVault(QStringLiteral("Too many bundle files"));
    files.push_back({entry.filePath(), root.relativeFilePath(entry.filePath())});
  }
  return files;
}

void writeAll(QIODevice& out, const char* data, qint64 size) {
  if (out.write(data, size) != size) failVault(QStringLiteral("Archive write failed"));
}

template <typename Integer>
void writeBigEndian(QIODevice& out, Integer value) {
  const Integer big = qToBigEndian(value);
  writeAll(out, reinterpret_cast<const char*>(&big), sizeof big);
}

void appendFile(QIODevice& out, const GatheredFile& file, std::vector<uint8_t>& block) {
  const auto input = kolo::core::RegularFile::open(QFile::encodeName(file.path).toStdString());
  if (!input) failVault(QStringLiteral("Cannot read session file"));
  const QByteArray path = file.archivePath.toUtf8();
  const uint64_t size = input->size();
  if (path.isEmpty() || path.size() > static_cast<qsizetype>(kMaxArchivePathBytes) || size > kMaxArchiveBytes)
    failVault(QStringLiteral("Invalid session file bounds"));
  writeBigEndian<qint32>(out, static_cast<qint32>(path.size()));
  writeAll(out, path.constData(), path.size());
  writeBigEndian<qint64>(out, static_cast<qint64>(size));
  uint64_t copied = 0;
  while (true) {
    // One block past the size shows a file that grew.
    const int64_t got = input->readAt(copied, std::span<uint8_t>(block.data(), block.size()));
    if (got < 0) failVault(QStringLiteral("Archive write failed"));
    if (got == 0) break;
    copied += static_cast<uint64_t>(got);
    if (copied > size) failVault(QStringLiteral("Session file changed while archiving"));
    writeAll(out, reinterpret_cast<const char*>(block.data()), got);
    if (static_cast<uint64_t>(out.pos()) > kMaxArchiveBytes) failVault(QStringLiteral("Session exceeds 512 MiB vault limit"));
  }
  struct stat now {};
  if (copied != size || ::fstat(input->descriptor(), &now) != 0 || static_cast<uint64_t>(now.st_size) != size)
    failVault(QStringLiteral("Session file changed while archiving"));
}

// Reads the staging file through Qt for the archive reader.
class DeviceInput : public VaultArchiveInput {
 public:
  explicit DeviceInput(QIODevice& device) : device_(device) {}
  bool rewind() override { return device_.seek(0); }
  int64_t read(char* out, int64_t max) override { return device_.read(out, max); }

 private:
  QIODevice& device_;
};

}  // namespace

void writeVaultArchive(const QString& source, QTemporaryFile& staging, const QString& kind) {
  if (!staging.open()) failVault(QStringLiteral("Cannot stage session archive"));
  if (staging.write(kVaultArchiveMagic.data(), kVaultArchiveMagic.size()) != static_cast<qint64>(kVaultArchiveMagic.size()))
    failVault(QStringLiteral("Cannot stage archive"));
  struct stat info {};
  if (::lstat(QFile::encodeName(source).constData(), &info) != 0 || S_ISLNK(info.st_mode))
    failVault(QStringLiteral("Source unavailable or symlink"));
  const bool history = kind == QStringLiteral("history") && S_ISREG(info.st_mode);
  const bool recording = kind == QStringLiteral("recording") && S_ISDIR(info.st_mode);
  if (!history && !recording) failVault(QStringLiteral("History requires a file; recording requires a bundle directory"));
  if (recording && !isFinalizedBundle(source))
    failVault(QStringLiteral("Only finalized Kolo recording bundles may be uploaded"));
  const std::vector<GatheredFile> files =
      history ? std::vector<GatheredFile>{{source, QFileInfo(source).fileName()}} : gatherBundle(source);
  if (files.empty()) failVault(QStringLiteral("Empty session"));
  std::vector<uint8_t> block(kArchiveBlockBytes);
  for (const GatheredFile& file : files) appendFile(staging, file, block);
  writeBigEndian<qint32>(staging, 0);
  if (!staging.flush() || staging.error() != QFileDevice::NoError || staging.size() > static_cast<qint64>(kMaxArchiveBytes) ||
      !staging.seek(0))
    failVault(QStringLiteral("Archive write failed"));
}

void readVaultArchive(QIODevice& archive, const QString& destination) {
  DeviceInput input(archive);
  const std::string failure = readVaultArchive(input, QFile::encodeName(destination).toStdString());
  if (!failure.empty()) failVault(QString::fromStdString(failure));
}

}  // namespace kolo::vault
