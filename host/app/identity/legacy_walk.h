// The walk over an earlier identity's data root: every entry checked without
// following links, the earlier programs' lock files taken instead of copied.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <sys/types.h>
#include <vector>

namespace kolo::qtquick {

inline constexpr size_t kLegacyEntryLimit = 10000;

struct LegacyEntry {
  std::string relativePath;  // bytes, below the root
  bool directory = false;
  off_t size = 0;
  timespec modified{};
  mode_t mode = 0;
};

struct LegacyWalk {
  std::vector<LegacyEntry> entries;                // in walk order
  std::vector<std::unique_ptr<QLockFile>> locks;  // held until the migration ends
  QString error;                                   // empty when the walk succeeded
};

LegacyWalk walkLegacyRoot(const QString& root);

}  // namespace kolo::qtquick
