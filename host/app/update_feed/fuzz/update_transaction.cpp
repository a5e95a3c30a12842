// The transaction record's validity rules over any bytes: a record is only
// ever accepted as an object within the size bound.
#include "update_feed/update_transaction_record.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto record = kolo::update_feed::parseUpdateTransactionRecord(bytes, size, true);
  if (record && (!record->is_object() || size > 8192)) std::abort();
  return 0;
}
