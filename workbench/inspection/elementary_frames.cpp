#include "inspection/elementary_frames.h"

#include "inspection/file_reads.h"
#include "inspection/tta_stream.h"
#include "media/regular_file.h"

#include <array>

namespace sonmill {
namespace {

constexpr qint64 kMaxFileSize = 4294967296LL;
constexpr qint64 kWindow = 65536;
constexpr qint64 kMaxFrames = 2000000;
constexpr qint64 kHeader = 7;

qint64 mp2Length(const uint8_t* h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || ((h[1] >> 1) & 3) != 2 || ((h[1] >> 3) & 3) == 1) return 0;
  const int version = (h[1] >> 3) & 3;
  const int rateIndex = h[2] >> 4;
  const int sampleIndex = (h[2] >> 2) & 3;
  if (rateIndex < 1 || rateIndex > 14 || sampleIndex == 3) return 0;
  static constexpr std::array<int, 14> mpeg1{32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
  static constexpr std::array<int, 14> mpeg2{8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr std::array<int, 3> rates{44100, 48000, 32000};
  const int kbps = (version == 3 ? mpeg1 : mpeg2)[rateIndex - 1];
  const int rate = rates[sampleIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
  return static_cast<qint64>(kbps) * 144000 / rate + ((h[2] >> 1) & 1);
}

qint64 ac3Length(const uint8_t* h, bool enhanced) {
  if (h[0] != 0x0B || h[1] != 0x77) return 0;
  const int bsid = h[5] >> 3;
  const int fscod = h[4] >> 6;
  if (!enhanced) {
    const int code = h[4] & 0x3F;
    if (bsid > 10 || fscod == 3 || code > 37) return 0;
    static constexpr std::array<int, 19> kbpsTable{32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                                   192, 224, 256, 320, 384, 448, 512, 576, 640};
    const int kbps = kbpsTable[code / 2];
    if (fscod == 0) return 4 * kbps;
    if (fscod == 2) return 6 * kbps;
    return 2 * (kbps * 320 / 147 + (code & 1));
  }
  if (bsid < 11 || bsid > 16 || (h[2] >> 6) == 3 || (fscod == 3 && ((h[4] >> 4) & 3) == 3)) return 0;
  return ((h[2] & 7) * 256 + h[3] + 1) * 2;
}

}  // namespace

qint64 elementaryFrameLength(QByteArrayView header, const QString& label) {
  if (header.size() < kHeader) return 0;
  const auto* h = reinterpret_cast<const uint8_t*>(header.data());
  if (label == "MP2") return mp2Length(h);
  if (label == "AC3") return ac3Length(h, false);
  if (label == "EAC3") return ac3Length(h, true);
  return 0;
}

ElementaryFrameReport checkElementaryFrames(const kolo::core::RegularFile& file, qint64 start, const QString& label,
                                            const CancelFlagRef& cancel, QString& message) {
  message.clear();
  if (label == "TTA") return checkTtaStream(file, start, cancel, message);
  const qint64 size = currentFileSize(file);
  if (start < 0 || start >= size || size > kMaxFileSize) {
    message = QStringLiteral("Invalid elementary audio extent.");
    return {};
  }
  auto fail = [&](const char* text) {
    message = QString::fromUtf8(text);
    return ElementaryFrameReport{};
  };
  ElementaryFrameReport report;
  QByteArray window;
  qint64 windowStart = 0;
  qint64 at = start;
  qint64 frames = 0;
  for (;;) {
    if (cancelRequested(cancel)) return fail("Cancelled.");
    if (frames >= kMaxFrames) return fail("Elementary audio frame count exceeds bounds.");
    const qint64 left = size - at;
    const qint64 need = std::min(left, kHeader);
    if (at < windowStart || at + need > windowStart + window.size()) {
      window.resize(std::min(left, kWindow));
      const int64_t got = file.readAt(static_cast<uint64_t>(at),
                                      std::span<uint8_t>(reinterpret_cast<uint8_t*>(window.data()), window.size()));
      if (got <= 0) return fail("Cannot read complete elementary frame headers.");
      window.truncate(got);
      windowStart = at;
      if (window.size() < need) return fail("Cannot read complete elementary frame headers.");
    }
    const QByteArrayView header(window.constData() + (at - windowStart), need);
    if (frames > 0 && left == 128 && header.startsWith("TAG")) {
      report.id3v1Trailer = true;
      break;
    }
    const qint64 length = elementaryFrameLength(header, label);
    if (length < kHeader) {
      if (frames == 0) return fail("No matching elementary audio frame after the leading tag.");
      report.trailingBytes = true;
      break;
    }
    if (length > left) return fail("Truncated elementary audio frame.");
    at += length;
    ++frames;
    if (at >= size) break;
  }
  if (currentFileSize(file) != size) return fail("Elementary audio changed during inspection.");
  report.framed = frames > 0;
  report.endOffset = at;
  return report;
}

}  // namespace sonmill
