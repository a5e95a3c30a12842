#include "paths/absolute_path.h"

namespace kolo::core {

bool isAbsoluteLocalPath(std::string_view path) {
#ifdef _WIN32
  const auto slash = [](char c) { return c == '/' || c == '\\'; };
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (path.size() >= 3 && letter(path[0]) && path[1] == ':' && slash(path[2])) return true;
  return path.size() >= 2 && slash(path[0]) && slash(path[1]);
#else
  return !path.empty() && path.front() == '/';
#endif
}

}  // namespace kolo::core
