#include "provider/filename_provider.h"

#include "provider/provider_code.h"
#include "white_space/white_space.h"

#include <algorithm>

namespace kolo::provider {

FilenameGroup find_filename_group(std::string_view name) {
  FilenameGroup group;
  const std::string_view t = white_space::trim(name);
  group.trimmed = t;
  if (std::count(t.begin(), t.end(), '[') != 1 || std::count(t.begin(), t.end(), ']') != 1) return group;
  const size_t open = t.find('['), close = t.find(']');
  const bool leading = open == 0;
  if (open > close || (!leading && close != t.size() - 1)) return group;
  group.bracketed = true;
  const std::string_view inner = t.substr(open + 1, close - open - 1);
  if (inner != white_space::trim(inner)) return group;
  group.code = parse_code(inner);
  group.display = white_space::trim(leading ? t.substr(close + 1) : t.substr(0, open));
  return group;
}

}  // namespace kolo::provider
