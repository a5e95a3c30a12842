#include "reply/number_text.h"

#include "rejection/admission.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace kolo::core {
namespace {

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

std::optional<double> readNumberText(std::string_view text) {
  const std::string copy(text);  // the conversion needs a terminator
  char* end = nullptr;
  const double value = strtod_l(copy.c_str(), &end, cLocale());
  const auto parsed = static_cast<uint64_t>(end - copy.c_str());
  if (!admitNumberText(copy.size(), parsed, value)) return std::nullopt;
  return value;
}

}  // namespace kolo::core
