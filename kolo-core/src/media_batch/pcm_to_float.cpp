#include "media_batch/media_batch.h"

#include "native/entry.h"


namespace {

using namespace kolo::native;

int32_t load_le32(const uint8_t* p) {
  uint32_t v = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  return static_cast<int32_t>(v);
}

int16_t load_le16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

}  // namespace

extern "C" uint8_t kolo_pcm_to_float(const void* source, uint64_t byte_count,
                                     uint32_t bytes_per_sample, float* destination,
                                     uint64_t sample_count) {
  if (bytes_per_sample != 1 && bytes_per_sample != 2 && bytes_per_sample != 4) return 0;
  if (sample_count > UINT64_MAX / bytes_per_sample ||
      byte_count != sample_count * bytes_per_sample) {
    return 0;
  }
  auto in = view(source, byte_count);
  auto out = record_array<float>(destination, sample_count, 4);
  if (!in || !out) return 0;
  if (overlaps(in->data(), in->size(), destination, sample_count * sizeof(float))) return 0;

  const uint8_t* p = in->data();
  for (size_t i = 0; i < out->size(); ++i) {
    switch (bytes_per_sample) {
      case 1:
        destination[i] = (static_cast<float>(p[i]) - 128.0f) / 128.0f;
        break;
      case 2:
        destination[i] = static_cast<float>(load_le16(p + 2 * i)) / 32768.0f;
        break;
      default:
        destination[i] = static_cast<float>(static_cast<double>(load_le32(p + 4 * i)) / 2147483648.0);
        break;
    }
  }
  return 1;
}
