#include "native_calls/utf8_text.h"

#include "settings/numeric.h"

namespace kolo::core {

bool isValidUtf8(std::string_view text) { return kolo_utf8_check(text.data(), text.size()) == 1; }

}  // namespace kolo::core
