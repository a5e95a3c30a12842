// The generation description "manifest.json".
#pragma once

#include "index/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolo::index {

inline constexpr uint64_t kManifestLimit = 1048576;
inline constexpr std::string_view kIndexSchema = "kolo.fst-index.v1";

struct BuildStats {
  uint64_t tracks = 0;
  uint64_t keys = 0;
  uint64_t index_bytes = 0;
  double scan_ms = 0;
  double build_ms = 0;
};

// The manifest text from its fixed template; roots are valid UTF-8.
std::string compose_manifest(const std::vector<std::string>& roots, const BuildStats& stats,
                             uint64_t created_unix);

struct ManifestView {
  std::string media_root;
  std::optional<uint64_t> tracks;
  bool has_keys = false;
  std::optional<uint64_t> keys;  // empty when "keys" is present but not an unsigned integer
};

// Parses and checks the members the index library reads; `path` names the
// file in the message for text that is not JSON.
Result<ManifestView> read_manifest(const std::string& text, std::string_view path = "manifest.json");

}  // namespace kolo::index
