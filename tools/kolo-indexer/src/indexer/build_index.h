// Builds one complete generation from media roots into a directory.
#pragma once

#include "index/manifest.h"
#include "index/result.h"

#include <string>
#include <vector>

namespace kolo::indexer {

// `workers` threads walk and derive keys; 0 takes one per core. The files are
// the same whatever the number.
index::Result<index::BuildStats> build_index(const std::vector<std::string>& roots,
                                             const std::string& output, size_t workers = 0);

}  // namespace kolo::indexer
