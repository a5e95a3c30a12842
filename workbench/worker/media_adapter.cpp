#include "worker/media_adapter.h"

#include "media/media_request.h"
#include "media/regular_file.h"
#include "shell/structured.h"
#include "worker/json_variant.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace sonmill {
namespace {

constexpr int64_t kMaxStreamSize = 4294967296LL;
constexpr uint64_t kMaxTransfer = 1048576;

int64_t fileSize(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}

}  // namespace

int64_t mediaStreamCallback(void* opaque, uint32_t operation, int64_t offset, uint8_t* buffer, int64_t lengthOrWhence) {
  auto* context = static_cast<MediaStreamContext*>(opaque);
  if (context->cancel && context->cancel->load()) return -1;
  const int64_t length = static_cast<int64_t>(std::min(static_cast<uint64_t>(lengthOrWhence), kMaxTransfer));
  int64_t& position = context->position;
  switch (operation) {
    case 0: {
      if (position < 0 || position > kMaxStreamSize) return -1;
      const int64_t wanted = std::min(length, kMaxStreamSize - position);
      if (wanted == 0) return 0;
      const ssize_t got = pread(context->descriptor, buffer, static_cast<size_t>(wanted), position);
      if (got < 0) return -1;
      position += got;
      return got;
    }
    case 1: {
      if (position < 0 || position > kMaxStreamSize - length) return -1;
      int64_t written = 0;
      while (written < length) {
        const ssize_t put = pwrite(context->descriptor, buffer + written, static_cast<size_t>(length - written),
                                   position + written);
        if (put <= 0) return -1;
        written += put;
      }
      position += written;
      return written;
    }
    case 2: {
      int64_t base = 0;
      if (lengthOrWhence == 1) base = fileSize(context->descriptor);
      else if (lengthOrWhence == 2) base = position;
      else if (lengthOrWhence != 0) return -1;
      if (base < 0 || offset < -base || offset > kMaxStreamSize - base) return -1;
      position = base + offset;
      return position;
    }
    case 3:
      return fileSize(context->descriptor);
    case 4:
      // Unsigned, so a negative length is refused with the too-large one.
      if (static_cast<uint64_t>(offset) > static_cast<uint64_t>(kMaxStreamSize)) return -1;
      return ftruncate(context->descriptor, offset) == 0 ? 0 : -1;
    case 5:
      return fdatasync(context->descriptor) == 0 ? 0 : -1;
    default:
      return -1;
  }
}

kolo::json::Value runMediaAdapter(int descriptor, const QVariantMap* request, const CancelFlagRef& cancel) {
  MediaStreamContext context{descriptor, cancel.get(), 0};
  QByteArray requestBytes;
  static const uint8_t kEmpty = 0;
  const uint8_t* requestPointer = nullptr;
  if (request) {
    // An unencodable request still goes as present, with length 0.
    requestBytes = encodeStructured(toJson(*request), StructuredAuto);
    requestPointer = requestBytes.isEmpty() ? &kEmpty : reinterpret_cast<const uint8_t*>(requestBytes.constData());
  }
  TagReply reply;
  kolo_media_request(mediaStreamCallback, &context, requestPointer, static_cast<uint64_t>(requestBytes.size()),
                     collectTagReply, &reply);
  return reply.report;
}

kolo::json::Value runMediaAdapter(const kolo::core::RegularFile& file, const CancelFlagRef& cancel) {
  return runMediaAdapter(file.descriptor(), nullptr, cancel);
}

}  // namespace sonmill
