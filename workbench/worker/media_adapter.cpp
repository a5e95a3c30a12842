#include "worker/media_adapter.h"

#include "media/media_request.h"
#include "media/regular_file.h"
#include "worker/json_variant.h"

#include <algorithm>

namespace sonmill {
namespace {

constexpr int64_t kMaxStreamSize = 4294967296LL;
constexpr int64_t kMaxTransfer = 1048576;

struct MediaStreamContext {
  const kolo::core::RegularFile* file;
  const CancelFlagRef* cancel;
  int64_t position = 0;
};

int64_t mediaStreamCallback(void* opaque, uint32_t operation, int64_t offset, uint8_t* buffer, int64_t lengthOrWhence) {
  auto* context = static_cast<MediaStreamContext*>(opaque);
  if (cancelRequested(*context->cancel)) return -1;
  const auto size = static_cast<int64_t>(context->file->size());
  switch (operation) {
    case 0: {
      if (context->position < 0 || context->position > kMaxStreamSize || lengthOrWhence < 0) return -1;
      const int64_t wanted = std::min({lengthOrWhence, kMaxTransfer, kMaxStreamSize - context->position});
      if (wanted == 0) return 0;
      const int64_t got = context->file->readAt(static_cast<uint64_t>(context->position),
                                                std::span<uint8_t>(buffer, static_cast<size_t>(wanted)));
      if (got < 0) return -1;
      context->position += got;
      return got;
    }
    case 2: {
      int64_t base = 0;
      if (lengthOrWhence == 1) base = size;
      else if (lengthOrWhence == 2) base = context->position;
      else if (lengthOrWhence != 0) return -1;
      if (base < 0 || offset < -base || offset > kMaxStreamSize - base) return -1;
      context->position = base + offset;
      return context->position;
    }
    case 3:
      return size;
    default:
      return -1;  // read-only: no write, truncation or flush
  }
}

}  // namespace

kolo::json::Value runMediaAdapter(const kolo::core::RegularFile& file, const CancelFlagRef& cancel) {
  MediaStreamContext context{&file, &cancel};
  TagReply reply;
  kolo_media_request(mediaStreamCallback, &context, nullptr, 0, collectTagReply, &reply);
  return reply.report;
}

}  // namespace sonmill
