// Any received bytes: reading the message, converting its body and answering
// in every format must neither crash nor hand out a body outside the buffer.
#include "local_control_wire/local_control_wire.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolo::local_control;
  const MessageRead read = readMessage({data, size}, 65536);
  if (read.state != ReadState::Complete) return 0;
  const char* begin = reinterpret_cast<const char*>(data);
  if (!read.body.empty() && (read.body.data() < begin || read.body.data() + read.body.size() > begin + size)) {
    std::abort();
  }
  (void)commandJsonText(read.body, 65536);
  for (ReplyFormat format : {ReplyFormat::Json, ReplyFormat::Gcf, ReplyFormat::Auto}) {
    if (replyPayload(read.body, format).empty()) std::abort();
  }
  return 0;
}
