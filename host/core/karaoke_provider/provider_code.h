// Karaoke provider codes: normalising a provider text and finding the
// bracketed provider tag of a file name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kolo::core {

// The 37 codes recognised in file names, in catalogue order.
inline constexpr std::array<std::string_view, 37> karaokeProviderCatalog = {
    "SC",  "SF",  "CB",  "DK",  "SBI", "ZM",  "MRE", "KV",  "KF",  "SYB", "PS",  "JT",  "PHM",
    "THM", "MM",  "LG",  "SGB", "PIO", "PR",  "EZK", "ASK", "STS", "CKA", "KKN", "STW", "SKG",
    "KCD", "SRY", "SIG", "TJ",  "KY",  "DAM", "JOY", "MAG", "KMD", "SAT", "BKD"};

// The upper-case code (1 to 3 ASCII letters or digits, trimmed), or empty when
// the text holds none or is refused (recorded).
std::string karaokeProviderCode(std::string_view text);

struct ProviderTag {
  std::string name;  // the file name without the tag, trimmed
  std::string code;  // empty when the name carries no tag
};

// Both texts empty when the name is refused (recorded).
ProviderTag providerTagOfFileName(std::string_view fileName);


}  // namespace kolo::core
