#include "media_preparation/zip_preparation.h"

#include "media/regular_file.h"
#include "media_preparation/chunked_read.h"
#include "zip_staging/zip_member_inflate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace kolo::qtquick {

namespace {

QJsonObject memberIdentity(const kolo::core::ZipMemberRecord& member) {
  return {{QStringLiteral("name"), QString::fromStdString(member.name)},
          {QStringLiteral("crc32"), static_cast<double>(member.crc32)},
          {QStringLiteral("bytes"), static_cast<double>(member.uncompressedSize)}};
}

bool isCancelled(const PreparationCancel& cancel) { return cancel && cancel->load(); }

ArchiveBytes archiveBytesOf(const kolo::core::RegularFile& file) {
  return {file.size(), false, [&file](uint64_t offset, std::span<uint8_t> buffer) {
            // Positional reads return short only at the end; loop over interrupted pieces.
            size_t done = 0;
            while (done < buffer.size()) {
              const int64_t got = file.readAt(offset + done, buffer.subspan(done));
              if (got < 0) return done > 0 ? static_cast<int64_t>(done) : int64_t(-1);
              if (got == 0) break;
              done += static_cast<size_t>(got);
            }
            return static_cast<int64_t>(done);
          }};
}

class StagingFile {
 public:
  explicit StagingFile(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)) {}
  ~StagingFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  StagingFile(const StagingFile&) = delete;
  StagingFile& operator=(const StagingFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  bool write(std::span<const uint8_t> piece) const {
    size_t done = 0;
    while (done < piece.size()) {
      const ssize_t wrote = ::write(fd_, piece.data() + done, piece.size() - done);
      if (wrote <= 0) return false;
      done += static_cast<size_t>(wrote);
    }
    return true;
  }
  bool flush() const { return ::fsync(fd_) == 0; }

 private:
  int fd_;
};

// Empty on success, else the first failure.
QString stageMember(const kolo::core::RegularFile& archive, const kolo::core::ZipMemberRecord& member,
                    const QString& target, const PreparationCancel& cancel) {
  const StagingFile file(target);
  if (!file.isOpen()) return QStringLiteral("Unable to create ZIP staging asset");
  const std::atomic_bool never{false};
  const std::string error = inflateArchiveMember(
      archiveBytesOf(archive), [&file](std::span<const uint8_t> piece) { return file.write(piece); }, member,
      cancel ? *cancel : never);
  if (!error.empty()) return QString::fromStdString(error);
  if (!file.flush()) return QStringLiteral("Unable to flush ZIP staging asset");
  return {};
}

void stageArchive(const QString& path, const PreparationCancel& cancel, const QJsonObject& expected,
                  KoloZipPreparation& result) {
  const QByteArray nativePath = QFile::encodeName(path);
  // One descriptor for the checks and the reads: no swap between them.
  const auto archive = kolo::core::RegularFile::open(nativePath.toStdString());
  if (!archive || archive->size() < uint64_t(kKaraokeZipMinimumBytes) || archive->size() > uint64_t(kKaraokeZipByteBound)) {
    result.error = QStringLiteral("Karaoke ZIP must be a bounded regular file");
    return;
  }
  result.archivePath = QFileInfo(path).canonicalFilePath();
  try {
    kolo::core::RegularFileStream stream(*archive);
    result.inspection = kolo::core::inspectZipArchive(stream, archive->size(), [&cancel] { return isCancelled(cancel); });
  } catch (const std::exception& error) {
    result.error = QString::fromUtf8(error.what());
    return;
  }
  if (!expected.isEmpty() && expected != inspectedMemberIdentity(result.inspection)) {
    result.error = QStringLiteral("Karaoke archive members changed since the saved performance");
    return;
  }
  auto staging = std::make_shared<QTemporaryDir>();
  if (!staging->isValid()) {
    result.error = QStringLiteral("Unable to create ZIP staging directory");
    return;
  }
  const QString audioPath = staging->filePath(QStringLiteral("audio.mp3"));
  const QString graphicsPath = staging->filePath(QStringLiteral("graphics.cdg"));
  for (const auto& [member, target] : {std::pair{&result.inspection.audio, audioPath},
                                       std::pair{&result.inspection.graphics, graphicsPath}}) {
    if (const QString error = stageMember(*archive, *member, target, cancel); !error.isEmpty()) {
      result.error = error;
      return;
    }
  }
  if (isCancelled(cancel)) {
    result.error = QStringLiteral("ZIP preparation cancelled");
    return;
  }
  result.audioPath = audioPath;
  result.graphicsPath = graphicsPath;
  result.stagingDirectory = std::move(staging);
}

}  // namespace

QJsonObject inspectedMemberIdentity(const kolo::core::KaraokeZipInspection& inspection) {
  return {{QStringLiteral("audio"), memberIdentity(inspection.audio)},
          {QStringLiteral("graphics"), memberIdentity(inspection.graphics)}};
}

KoloZipPreparation koloPrepareKaraokeZip(const QString& path, const PreparationCancel& cancel,
                                         const QJsonObject& expected) {
  KoloZipPreparation result;
  if (isCancelled(cancel)) {
    result.error = QStringLiteral("ZIP preparation cancelled");
    return result;
  }
  // A failed staging drops its folder here, with whatever was written.
  stageArchive(path, cancel, expected, result);
  return result;
}

QVariantMap readArchiveAudio(const QString& path, const PreparationCancel& cancel, const QJsonObject& expected,
                             KoloZipPreparation& preparation) {
  preparation = koloPrepareKaraokeZip(path, cancel, expected);
  if (!preparation.error.isEmpty()) return {{QStringLiteral("error"), preparation.error}};
  const ChunkedRead read =
      readFileInChunks(preparation.audioPath, kPreparedAudioByteBound, cancel,
                       {QStringLiteral("ZIP playback preparation cancelled"), QStringLiteral("Unable to read bounded ZIP audio"),
                        QStringLiteral("ZIP audio exceeds the existing 256 MiB preload bound")});
  if (!read.error.isEmpty()) return {{QStringLiteral("error"), read.error}};
  const QVariantMap qualified = qualifyPreparedAudio(read.bytes, cancel);
  if (qualified.value(QStringLiteral("cancelled")).toBool() || qualified.value(QStringLiteral("ok")).toBool())
    return qualified;
  return {{QStringLiteral("error"), qualified.value(QStringLiteral("reason"))}};
}

}  // namespace kolo::qtquick
