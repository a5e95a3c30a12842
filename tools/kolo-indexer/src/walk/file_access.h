// Opening files found by the walk without following links or stalling on FIFOs.
#pragma once

#include "index/admission.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolo::indexer {

// A regular file opened for reading, checked on the open handle; nullopt otherwise.
std::optional<index::UniqueFd> open_regular(const std::string& path, uint64_t* size = nullptr);

// Up to `count` bytes from the start of the open file (fewer at its end), or nullopt on error.
std::optional<std::vector<uint8_t>> read_prefix(int fd, size_t count);

// Exactly `count` bytes at `offset`, or nullopt on an error or a short read.
std::optional<std::vector<uint8_t>> read_exact_at(int fd, uint64_t offset, size_t count);

}  // namespace kolo::indexer
