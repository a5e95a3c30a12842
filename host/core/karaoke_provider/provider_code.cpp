#include "karaoke_provider/provider_code.h"

#include "provider/provider_code.h"

namespace kolo::core {

std::string karaokeProviderCode(std::string_view text) {
  return provider::parse_code(text).value_or(std::string());
}

}  // namespace kolo::core
