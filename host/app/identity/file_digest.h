// SHA-256 of a whole file through libcrypto (fast on large media).
#pragma once

#include <array>
#include <optional>

namespace kolo::qtquick {

using Sha256 = std::array<unsigned char, 32>;

// Reads `fd` from offset 0 to its end; nothing on a read error.
std::optional<Sha256> sha256OfDescriptor(int fd);

}  // namespace kolo::qtquick
