// Admission of the singer request server's HTTP buffers and of PCM blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kolo::core {

enum HttpOutcome : uint32_t {
  kHttpIncomplete = 0,
  kHttpComplete = 1,
  kHttpBadRequest = 400,
  kHttpTooLarge = 413,
  kHttpTargetTooLong = 414,
};

// Offsets are byte offsets into the buffer; ranges are set for kHttpComplete.
struct HttpAdmission {
  uint32_t outcome = kHttpIncomplete;
  uint32_t detail = 0;  // 1 request too large, 2 body too large, 3 content length, 4 request line, 5 headers
  uint64_t totalLength = 0;
  uint64_t headerLength = 0;  // offset of the CR LF CR LF ending the header block
  uint64_t methodLength = 0;
  uint64_t targetOffset = 0;
  uint64_t targetLength = 0;
};

// Refusals (400, 413, 414) are recorded (kind 43) and returned. Throws
// std::invalid_argument "HTTP buffer admission failed" when the native call
// refuses the buffer, std::runtime_error when its answer is out of range.
HttpAdmission admitHttpRequest(std::string_view buffer, uint64_t maxRequestBytes,
                               uint64_t maxBodyBytes, uint64_t maxTargetBytes);

// A PCM block's geometry, as the native check reads it.
struct PcmGeometry {
  uint64_t sampleRate = 0;
  uint64_t channels = 0;
  uint64_t bytesPerSample = 0;
  uint64_t frames = 0;
  uint64_t blockBytes = 0;
  // Mode 1 only: what the playback queue already holds, and the block's length.
  uint64_t queuedBytes = 0;
  uint64_t queuedDurationUs = 0;
  uint64_t queuedBlocks = 0;
  uint64_t durationUs = 0;
  uint32_t mode = 0;  // 0 format only, 1 admit into the playback queue
};

// Kind 46; length = the block's byte count.
bool admitPcmGeometry(const PcmGeometry& geometry);

// rate x milliseconds / 1000, rounded, when it lies in [minimum, maximum];
// nothing otherwise (kind 47, recorded).
std::optional<uint64_t> sizePcmFrames(double sampleRate, double milliseconds, uint64_t minimum,
                                      uint64_t maximum);

}  // namespace kolo::core
