// Whatever the reader accepts, the writer must write and the reader read back the same.
#include "lrc/lrc.h"

#include "native/utf8.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!kolo::native::utf8_valid(text)) return 0;
  kolo::lrc::Value report;
  try {
    report = kolo::lrc::parse(text);
  } catch (const kolo::lrc::Refusal&) {
    return 0;
  }
  try {
    const auto again = kolo::lrc::parse(kolo::lrc::emit(report));
    if (!kolo::json::exact_equal(again["cues"], report["cues"]) ||
        !kolo::json::exact_equal(again["metadata"], report["metadata"])) {
      std::abort();
    }
  } catch (const kolo::lrc::Refusal&) {
    // Writing may refuse a cue text with an unclosed leading bracket, or grow past 256 KiB.
  }
  return 0;
}
