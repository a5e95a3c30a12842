// Whether a ZIP file is a usable karaoke package: one MP3 and CD+G pair.
#pragma once

#include <optional>
#include <string>

namespace kolo::indexer {

// nullopt when the package passes, else the reason.
std::optional<std::string> check_karaoke_package(const std::string& path);

}  // namespace kolo::indexer
