#include "record_admission/record_admission.h"

#include "native/entry.h"
#include "native/utf8.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace {

using namespace kolo::native;

constexpr uint64_t kNameMax = 1024;
constexpr double kMemberMax = 536870912.0;    // 512 MiB
constexpr double kAudioMax = 268435456.0;     // 256 MiB for playback
constexpr double kGraphicsMax = 67108864.0;   // 64 MiB for playback
constexpr double kCrcMax = 4294967295.0;

bool whole_in_range(double value, double max) {
  return std::isfinite(value) && value >= 0 && value == std::floor(value) && value <= max;
}

bool ends_with_zip(std::string_view path) {
  static constexpr std::string_view kSuffix = ".zip";
  if (path.size() < kSuffix.size()) return false;
  const auto tail = path.substr(path.size() - kSuffix.size());
  for (size_t i = 0; i < kSuffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != kSuffix[i]) return false;
  }
  return true;
}

// The member's name when the member passes the checks of `mode`.
std::optional<std::string_view> member_name(const kolo_zip_identity_member& m, uint32_t mode) {
  if (!m.name || m.name_length == 0 || m.name_length > kNameMax) return std::nullopt;
  auto name = text_view(m.name, m.name_length);
  if (!name) return std::nullopt;
  if (mode != KOLO_IDENTITY_CHECKSUMS && name->find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  if (mode == KOLO_IDENTITY_PLAYBACK && !utf8_valid(*name)) return std::nullopt;
  if (!whole_in_range(m.size, kMemberMax)) return std::nullopt;
  if (mode != KOLO_IDENTITY_PACKAGE) {
    if (m.crc_present == 0) return std::nullopt;
    if (mode == KOLO_IDENTITY_PLAYBACK && m.size == 0) return std::nullopt;
    if (!whole_in_range(m.crc32, kCrcMax)) return std::nullopt;
  }
  return name;
}

}  // namespace

extern "C" uint8_t kolo_record_admit(const void* package_path, uint64_t path_length,
                                     const kolo_zip_identity_member* members, uint32_t mode,
                                     uint8_t confirmed) {
  if (mode > KOLO_IDENTITY_PLAYBACK || confirmed != 1) return 0;
  auto path = text_view(package_path, path_length);
  if (!path) return 0;
  if (!members || !aligned(members, 8) || wraps(members, 2 * sizeof *members)) return 0;
  if (mode == KOLO_IDENTITY_PACKAGE && !ends_with_zip(*path)) return 0;

  const auto audio = member_name(members[0], mode);
  if (!audio) return 0;
  const auto graphics = member_name(members[1], mode);
  if (!graphics) return 0;
  if (mode == KOLO_IDENTITY_CHECKSUMS) return 1;
  if (*audio == *graphics) return 0;
  if (mode == KOLO_IDENTITY_PACKAGE) return 1;
  return members[0].size <= kAudioMax && members[1].size <= kGraphicsMax;
}
