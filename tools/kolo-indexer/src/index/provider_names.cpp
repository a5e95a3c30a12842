#include "index/provider_names.h"

#include "filename/filename.h"
#include "providers/providers.h"

namespace kolo::index {

std::optional<std::string> parse_provider_code(std::string_view text) {
  return filename::parse_provider_code(text);
}

NameAndCode code_from_name(std::string_view stem) {
  auto split = providers::split_filename_provider(stem);
  return {std::string(split.display), std::move(split.code)};
}

std::vector<std::string> catalog_names(std::string_view code) {
  std::vector<std::string> names;
  const auto& catalog = providers::catalog();
  auto list = catalog.find("providers");
  if (list == catalog.end() || !list->is_array()) return names;
  for (const auto& entry : *list) {
    if (!entry.is_object()) continue;
    auto c = entry.find("code");
    if (c == entry.end() || !c->is_string() || c->get_ref<const std::string&>() != code) continue;
    auto name = entry.find("name");
    names.push_back(name != entry.end() && name->is_string() ? name->get<std::string>() : std::string());
  }
  return names;
}

}  // namespace kolo::index
