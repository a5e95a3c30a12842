#include "rejection/request_admission.h"

#include "extended/http_admission.h"
#include "rejection/rejection.h"
#include "settings/numeric.h"

#include <stdexcept>

namespace kolo::core {

HttpAdmission admitHttpRequest(std::string_view buffer, uint64_t maxRequestBytes,
                               uint64_t maxBodyBytes, uint64_t maxTargetBytes) {
  KoloHttpAdmission native{};
  const NativeStatus status =
      kolo_http_admit_request(reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size(),
                              maxRequestBytes, maxBodyBytes, maxTargetBytes, &native);
  if (status.kind != 0) {
    recordNativeRejection(kRejectHttpRequest, status, buffer.size());
    throw std::invalid_argument("HTTP buffer admission failed");
  }
  HttpAdmission out{native.outcome,       native.reason,        native.request_length,
                    native.header_end,    native.method_length, native.target_offset,
                    native.target_length};
  const uint64_t size = buffer.size();
  switch (out.outcome) {
    case kHttpIncomplete:
      return out;
    case kHttpComplete:
      if (out.totalLength != size || out.headerLength > size || size - out.headerLength < 4 ||
          out.methodLength > out.headerLength || out.targetOffset > out.headerLength ||
          out.targetLength > out.headerLength - out.targetOffset) {
        throw std::runtime_error("Invalid HTTP admission ranges");
      }
      return out;
    case kHttpBadRequest:
    case kHttpTooLarge:
    case kHttpTargetTooLong:
      recordCoreRejection(
          CoreRejection{kRejectHttpRequest, kReasonInvalidContent, 0, size, 0, out.outcome, 0});
      return out;
    default:
      throw std::runtime_error("Invalid HTTP admission outcome");
  }
}

bool admitPcmGeometry(const PcmGeometry& g) {
  const kolo_pcm_block block{g.sampleRate,  g.channels,         g.bytesPerSample,
                             g.frames,      g.blockBytes,       g.queuedBytes,
                             g.queuedDurationUs, g.queuedBlocks, g.durationUs,
                             g.mode,        0};
  const NativeStatus status = kolo_pcm_geometry_check(&block);
  if (status.kind == 0) return true;
  recordNativeRejection(kRejectPcmGeometry, status, g.blockBytes);
  return false;
}

std::optional<uint64_t> sizePcmFrames(double sampleRate, double milliseconds, uint64_t minimum,
                                      uint64_t maximum) {
  uint64_t frames = 0;
  const NativeStatus status =
      kolo_audio_frame_sizing(sampleRate, milliseconds, minimum, maximum, &frames);
  if (status.kind != 0) {
    recordNativeRejection(kRejectPcmFrames, status, 0);
    return std::nullopt;
  }
  if (frames < minimum || frames > maximum) {
    recordCoreRejection(
        CoreRejection{kRejectPcmFrames, kReasonInvalidView, 0, 0, maximum, frames, 0});
    return std::nullopt;
  }
  return frames;
}

}  // namespace kolo::core
