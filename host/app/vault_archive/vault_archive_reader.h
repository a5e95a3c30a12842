#pragma once
// Unpacks a vault archive into a new folder that appears whole or not at all.
#include <cstdint>
#include <string>

namespace kolo::vault {

class VaultArchiveInput {
 public:
  virtual ~VaultArchiveInput() = default;
  virtual bool rewind() = 0;
  // Bytes read into `out` (at most `max`), 0 at the end, -1 on an error.
  virtual int64_t read(char* out, int64_t max) = 0;
};

// Empty on success, else the failure message; on failure nothing exists at
// `destination`, and nothing that existed before is ever changed.
std::string readVaultArchive(VaultArchiveInput& input, const std::string& destination);

}  // namespace kolo::vault
