#include "diagnostics/edid.h"

namespace {

constexpr int kBaseBlockBytes = 128;
constexpr int kDescriptorBytes = 18;
constexpr int kDescriptorOffsets[] = {54, 72, 90, 108};
constexpr unsigned char kMonitorNameTag = 0xFC;

unsigned byteAt(const QByteArray& bytes, int offset) { return static_cast<unsigned char>(bytes[offset]); }

bool hasHeader(const QByteArray& edid) {
  static const QByteArray header("\x00\xff\xff\xff\xff\xff\xff\x00", 8);
  return edid.size() >= kBaseBlockBytes && edid.startsWith(header);
}

}  // namespace

EdidFacts parseEdid(const QByteArray& edid) {
  EdidFacts facts;
  if (!hasHeader(edid)) return facts;
  bool timingFound = false;
  for (const int offset : kDescriptorOffsets) {
    const unsigned pixelClock = byteAt(edid, offset) | (byteAt(edid, offset + 1) << 8);
    if (pixelClock != 0) {
      if (timingFound) continue;
      timingFound = true;
      const auto at = [&](int i) { return byteAt(edid, offset + i); };
      const qint64 horizontal = (at(2) | ((at(4) & 0xF0) << 4)) + (at(3) | ((at(4) & 0x0F) << 8));
      const qint64 vertical = (at(5) | ((at(7) & 0xF0) << 4)) + (at(6) | ((at(7) & 0x0F) << 8));
      if (horizontal > 0 && vertical > 0) {
        facts.refreshNumerator = static_cast<qint64>(pixelClock) * 10000;
        facts.refreshDenominator = horizontal * vertical;
      }
    } else if (facts.monitorName.isEmpty() && byteAt(edid, offset + 3) == kMonitorNameTag) {
      QByteArray text = edid.mid(offset + 5, kDescriptorBytes - 5);
      const qsizetype end = text.indexOf('\n');
      if (end >= 0) text.truncate(end);
      facts.monitorName = QString::fromLatin1(text).trimmed();
    }
  }
  return facts;
}
