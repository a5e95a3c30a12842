// The probe's file system work: owner-only folders, the exclusive temporary
// file, report files replaced by rename, free space and resident memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kolo::core {

// Creates the missing folders of `folder` owner-only; true when it exists as
// a folder afterwards.
bool createOwnerOnlyFolders(const std::filesystem::path& folder);

// The folder created and made weakly canonical, or `fallback` when it cannot
// be created.
std::filesystem::path prepareProbeFolder(const std::filesystem::path& folder,
                                         const std::filesystem::path& fallback);

// Free bytes for an unprivileged writer under the folder; 0 when unknown.
uint64_t availableBytes(const std::filesystem::path& folder);

// Resident bytes of this process; 0 when unknown.
uint64_t residentSetBytes();

// Writes the contents to a fresh owner-only file beside `path` and renames it
// over `path`, so a link planted at `path` is replaced, never followed.
bool replaceFileContents(const std::filesystem::path& path, std::string_view contents);

// A temporary file created exclusively (fresh unique name, never a link,
// owner-only) in a folder; removed by remove() or on destruction.
class ProbeTempFile {
 public:
  explicit ProbeTempFile(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~ProbeTempFile() { remove(); }
  ProbeTempFile(const ProbeTempFile&) = delete;
  ProbeTempFile& operator=(const ProbeTempFile&) = delete;

  bool open();
  bool writeAll(std::span<const uint8_t> bytes);
  bool rewind();
  int64_t read(std::span<uint8_t> buffer);  // 0 at the end, -1 on an error
  void remove();

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace kolo::core
