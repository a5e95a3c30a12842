// Whether this build runs under AddressSanitizer or UBSan, whose own fault
// handlers must not be replaced.
#pragma once

namespace kolo::crash {

#if defined(__SANITIZE_ADDRESS__) || defined(KOLO_SANITIZER_BUILD)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

}  // namespace kolo::crash
