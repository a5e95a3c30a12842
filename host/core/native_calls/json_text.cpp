#include "native_calls/json_text.h"

#include "rejection/rejection.h"
#include "stability/escape.h"

#include <limits>
#include <stdexcept>

namespace kolo::core {
std::string jsonEscapeCoreText(std::string_view text) {
  uint64_t needed = 0;
  NativeStatus status = kolo_json_string_escape(text.data(), text.size(), nullptr, 0, &needed);
  if (status.kind != 0) {
    recordNativeRejection(kRejectJsonEncoding, status, text.size());
    throw std::length_error("Core byte encoding rejected");
  }
  constexpr uint64_t kLargest = std::numeric_limits<int64_t>::max();
  if (needed > kLargest) {
    recordCoreRejection(CoreRejection{kRejectJsonEncoding, kReasonSizeArithmetic, 0, text.size(),
                                      kLargest, needed, 0});
    throw std::length_error("Core byte encoding too large");
  }
  std::string out(needed, '\0');
  uint64_t written = 0;
  status = kolo_json_string_escape(text.data(), text.size(), out.data(), out.size(), &written);
  if (status.kind != 0) {
    recordNativeRejection(kRejectJsonEncoding, status, text.size());
    throw std::length_error("Core byte encoding capacity mismatch");
  }
  if (written != needed) {
    recordCoreRejection(CoreRejection{kRejectJsonEncoding, kReasonBufferTooSmall, 0, text.size(),
                                      needed, written, 0});
    throw std::length_error("Core byte encoding capacity mismatch");
  }
  return out;
}

}  // namespace kolo::core
