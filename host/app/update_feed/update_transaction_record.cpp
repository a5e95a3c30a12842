#include "update_feed/update_transaction_record.h"

#include "admission/update_checks.h"
#include "update_feed/json_members.h"

#include <string>

namespace kolo::update_feed {
namespace {

bool hexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

bool nonNilUuidText(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return false;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return false;
  bool nonZero = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !hexDigit(text[i])) return false;
    if (!dash && text[i] != '0') nonZero = true;
  }
  return nonZero;
}

std::optional<kolo::json::Value> parseUpdateTransactionRecord(std::string_view bytes, uint64_t fileSize,
                                                              bool readComplete) {
  auto document = kolo::json::read_document(bytes);
  const bool object = document && document.value->is_object();
  static const kolo::json::Value empty = kolo::json::Value::object();
  const kolo::json::Value& record = object ? *document.value : empty;
  const std::string installed = textMember(record, "installedVersion");
  const std::string target = textMember(record, "targetVersion");
  const std::string digest = textMember(record, "sha256");
  const std::string state = textMember(record, "state");
  kolo::core::UpdateTransaction check{installed, target, digest, state, fileSize, wholeMember(record, "schemaVersion"), 0};
  if (object) check.flags |= 1;
  if (readComplete) check.flags |= 2;
  if (nonNilUuidText(textMember(record, "id"))) check.flags |= 4;
  if (!kolo::core::updateTransactionAccepted(check)) return std::nullopt;
  return std::move(*document.value);
}

}  // namespace kolo::update_feed
