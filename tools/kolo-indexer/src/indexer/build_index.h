// Builds one complete generation from media roots into a directory.
#pragma once

#include "index/manifest.h"
#include "index/result.h"

#include <string>
#include <vector>

namespace kolo::indexer {

index::Result<index::BuildStats> build_index(const std::vector<std::string>& roots,
                                             const std::string& output);

}  // namespace kolo::indexer
