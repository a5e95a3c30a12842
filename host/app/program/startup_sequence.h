#pragma once
// The host's entry: from the raw command line to the one event loop and back
// to an exit status.
namespace kolo::qtquick {

inline constexpr const char* kApplicationVersion = "1.3.6";
inline constexpr const char* kReleaseDate = "2026-10-13";

int runHost(int argc, char** argv);

}  // namespace kolo::qtquick
