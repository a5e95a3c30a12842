#include "media/zip_identity.h"

#include "media/media_format.h"
#include "media/regular_file.h"

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace kolo::core {

namespace fs = std::filesystem;

SharedZipIdentity zipIdentityOf(const KaraokeZipInspection& inspection) {
  auto member = [](const ZipMemberRecord& m) { return ArchiveMember{m.name, m.crc32, m.uncompressedSize}; };
  return std::make_shared<const KaraokeZipIdentity>(
      KaraokeZipIdentity{member(inspection.audio), member(inspection.graphics)});
}

KaraokeZipInspection inspectZipFile(const fs::path& path, const CancellationQuery& cancelled) {
  const auto file = RegularFile::open(path);
  if (!file) throw std::invalid_argument("Unable to read karaoke ZIP identity");
  RegularFileStream stream(*file);
  return inspectZipArchive(stream, file->size(), cancelled);
}

SharedZipIdentity readKaraokeZipIdentity(const fs::path& path) {
  if (asciiLower(pathExtension(path)) != ".zip") return nullptr;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    const int error = errno;
    if (error != ENOENT && error != ENOTDIR)
      throw fs::filesystem_error("symlink_status", path, std::error_code(error, std::generic_category()));
    throw std::invalid_argument("Karaoke ZIP must be a regular file");
  }
  if (!S_ISREG(st.st_mode)) throw std::invalid_argument("Karaoke ZIP must be a regular file");
  return zipIdentityOf(inspectZipFile(path, {}));
}

SharedZipIdentity readKaraokeZipIdentityForImport(const fs::path& path) { return readKaraokeZipIdentity(path); }

}  // namespace kolo::core
