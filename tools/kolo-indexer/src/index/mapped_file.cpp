#include "index/mapped_file.h"

#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>

namespace kolo::index {

Result<std::shared_ptr<const MappedFile>> MappedFile::map(const std::string& path, uint64_t limit) {
  auto fd = open_admitted_file(path, limit);
  KOLO_TRY(fd);
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0) return system_error(path, errno);
  const auto size = static_cast<size_t>(st.st_size);
  if (size == 0) return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0));
  // Read ahead in one go: the open reads every byte once.
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd->get(), 0);
  if (data == MAP_FAILED) return system_error(path, errno);
  return std::shared_ptr<const MappedFile>(new MappedFile(data, size));
}

MappedFile::~MappedFile() {
  if (size_ != 0) ::munmap(const_cast<void*>(data_), size_);
}

}  // namespace kolo::index
