// Whole reads and writes on raw descriptors for the console commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolo::qtquick {

// Up to `cap` bytes until end of input; nothing on a read error.
std::optional<std::string> readUpTo(int fd, uint64_t cap);

// True when every byte was written.
bool writeAll(int fd, std::string_view bytes);

}  // namespace kolo::qtquick
