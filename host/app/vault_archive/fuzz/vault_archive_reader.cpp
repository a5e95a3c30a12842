// Any input either unpacks whole into the destination or leaves the parent
// folder exactly as it was.
#include <stdlib.h>

#include <filesystem>

#include "../tests/bytes_input.h"
#include "vault_archive/vault_archive_reader.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path parent = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-vault-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) abort();
    return fs::path(pattern);
  }();
  const fs::path destination = parent / "out";
  kolo::vault::BytesArchiveInput input(std::string(reinterpret_cast<const char*>(data), size));
  const std::string failure = kolo::vault::readVaultArchive(input, destination.string());
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(parent)) {
    if (entry.path() != destination) abort();
    ++entries;
  }
  if (entries != (failure.empty() ? 1u : 0u)) abort();
  fs::remove_all(destination);
  return 0;
}
