#include "probe/probe_files.h"

#include "probe/performance_probe.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTempPrefix = ".kolo-performance-probe-";
constexpr int kTempSuffixLength = 4;  // ".tmp"

// An exclusive owner-only file with a fresh name made from `prefix`.
int createUniqueFile(const fs::path& folder, const std::string& prefix, fs::path& created) {
  std::string pattern = (folder / (prefix + "XXXXXX.tmp")).string();
  const int fd = mkostemps(pattern.data(), kTempSuffixLength, O_CLOEXEC);
  if (fd >= 0) created = pattern;
  return fd;
}

bool writeFully(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

fs::path defaultDiagnosticsDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return fs::path(dataHome) / "kolo" / "diagnostics";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return fs::path(home) / ".local" / "share" / "kolo" / "diagnostics";
  }
  return fs::path(".") / "kolo-diagnostics";
}

bool createOwnerOnlyFolders(const fs::path& folder) {
  if (folder.empty()) return false;
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code error;
  return fs::is_directory(folder, error);
}

fs::path prepareProbeFolder(const fs::path& folder, const fs::path& fallback) {
  if (!createOwnerOnlyFolders(folder)) return fallback;
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(folder, error);
  return error ? folder : canonical;
}

uint64_t availableBytes(const fs::path& folder) {
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return 0;
  uint64_t bytes = 0;
  if (__builtin_mul_overflow(static_cast<uint64_t>(info.f_bavail),
                             static_cast<uint64_t>(info.f_frsize), &bytes)) {
    return UINT64_MAX;
  }
  return bytes;
}

uint64_t residentSetBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t totalPages = 0;
  uint64_t residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return 0;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? residentPages * static_cast<uint64_t>(pageSize) : 0;
}

bool replaceFileContents(const fs::path& path, std::string_view contents) {
  fs::path temporary;
  std::string prefix(1, '.');
  prefix.append(path.filename().native()).push_back('-');
  const int fd = createUniqueFile(path.parent_path(), prefix, temporary);
  if (fd < 0) return false;
  const bool written = writeFully(fd, reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool ProbeTempFile::open() {
  if (fd_ < 0) fd_ = createUniqueFile(folder_, kTempPrefix, path_);
  return fd_ >= 0;
}

bool ProbeTempFile::writeAll(std::span<const uint8_t> bytes) {
  return fd_ >= 0 && writeFully(fd_, bytes.data(), bytes.size());
}

bool ProbeTempFile::rewind() { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

int64_t ProbeTempFile::read(std::span<uint8_t> buffer) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

void ProbeTempFile::remove() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!path_.empty()) {
    ::unlink(path_.c_str());
    path_.clear();
  }
}

}  // namespace kolo::core
