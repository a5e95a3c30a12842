#include "vault_archive/vault_archive_reader.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

#include "native_calls/utf8_text.h"
#include "vault_archive/vault_archive_format.h"

namespace kolo::vault {
namespace {

struct ArchiveFailure {
  const char* message;
};

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The staging folder goes away on every failure; once published it stays.
class StagingFolder {
 public:
  explicit StagingFolder(std::string path) : path_(std::move(path)) {}
  ~StagingFolder() {
    if (!published_) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  const std::string& path() const { return path_; }
  void publish(const std::string& destination) {
    // A plain rename would replace an empty folder made after the first check.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0)
      throw ArchiveFailure{"Cannot publish download (destination must not exist)"};
    published_ = true;
  }

 private:
  std::string path_;
  bool published_ = false;
};

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Reads until `size` bytes arrived or the input ends; false on an error or a short read.
bool readExactly(VaultArchiveInput& input, char* out, int64_t size) {
  int64_t done = 0;
  while (done < size) {
    const int64_t got = input.read(out + done, size - done);
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

uint64_t bigEndian(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

void checkPath(std::string_view path) {
  if (!kolo::core::isValidUtf8(path) || path.front() == '/' || path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
    throw ArchiveFailure{"Invalid archive path"};
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") throw ArchiveFailure{"Unsafe archive path"};
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}

// Creates the folders above `relative` inside `root`; an existing non-folder
// on the way (a file "a" and then "a/b") refuses the record.
void makeParents(const std::string& root, std::string_view relative) {
  for (size_t slash = relative.find('/'); slash != std::string_view::npos; slash = relative.find('/', slash + 1)) {
    const std::string folder = root + "/" + std::string(relative.substr(0, slash));
    if (::mkdir(folder.c_str(), 0700) == 0) continue;
    struct stat info {};
    if (errno != EEXIST || ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
      throw ArchiveFailure{"Duplicate or unsafe archive file"};
  }
}

void copyFile(VaultArchiveInput& input, int fd, uint64_t size, std::vector<char>& block) {
  uint64_t done = 0;
  while (done < size) {
    const int64_t want = static_cast<int64_t>(std::min<uint64_t>(size - done, block.size()));
    const int64_t got = input.read(block.data(), want);
    if (got <= 0) throw ArchiveFailure{"Truncated archive"};
    int64_t written = 0;
    while (written < got) {
      const ssize_t n = ::write(fd, block.data() + written, static_cast<size_t>(got - written));
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        throw ArchiveFailure{"Truncated archive"};
      }
      written += n;
    }
    done += static_cast<uint64_t>(got);
  }
}

void unpack(VaultArchiveInput& input, StagingFolder& staging, const std::string& destination) {
  char magic[kVaultArchiveMagic.size()];
  if (!input.rewind() || !readExactly(input, magic, sizeof magic) ||
      std::string_view(magic, sizeof magic) != kVaultArchiveMagic)
    throw ArchiveFailure{"Invalid session archive"};
  std::vector<char> block(kArchiveBlockBytes);
  int files = 0;
  while (true) {
    unsigned char length[4];
    if (!readExactly(input, reinterpret_cast<char*>(length), 4)) throw ArchiveFailure{"Invalid archive path length"};
    const uint64_t pathBytes = bigEndian(length, 4);
    if (pathBytes > kMaxArchivePathBytes) throw ArchiveFailure{"Invalid archive path length"};
    if (pathBytes == 0) {
      char extra;
      if (files == 0 || input.read(&extra, 1) != 0) throw ArchiveFailure{"Invalid archive ending"};
      staging.publish(destination);
      return;
    }
    std::string path(pathBytes, '\0');
    if (!readExactly(input, path.data(), static_cast<int64_t>(pathBytes))) throw ArchiveFailure{"Invalid archive path"};
    checkPath(path);
    unsigned char sizeBytes[8];
    if (!readExactly(input, reinterpret_cast<char*>(sizeBytes), 8)) throw ArchiveFailure{"Invalid archive file size"};
    const uint64_t size = bigEndian(sizeBytes, 8);
    if (size > kMaxArchiveBytes || files + 1 > kMaxArchiveFiles) throw ArchiveFailure{"Invalid archive file size"};
    const std::string target = staging.path() + "/" + path;
    if (exists(target)) throw ArchiveFailure{"Duplicate or unsafe archive file"};
    makeParents(staging.path(), path);
    Descriptor file(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) throw ArchiveFailure{"Cannot create download file"};
    ++files;
    copyFile(input, file.get(), size, block);
    if (!file.close()) throw ArchiveFailure{"Cannot flush download file"};
  }
}

}  // namespace

std::string readVaultArchive(VaultArchiveInput& input, const std::string& destination) {
  if (destination.empty() || exists(destination)) return "Download destination exists";
  std::filesystem::path parent = std::filesystem::path(destination).parent_path();
  if (parent.empty()) parent = ".";
  struct stat info {};
  if (::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "Destination parent must exist";
  std::string pattern = (parent / ".kolo-vault-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return "Cannot stage download";
  StagingFolder staging(pattern);
  try {
    unpack(input, staging, destination);
  } catch (const ArchiveFailure& failure) {
    return failure.message;
  }
  return {};
}

}  // namespace kolo::vault
