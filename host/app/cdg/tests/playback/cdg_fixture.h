// CD+G streams for the playback tests: solid tiles drawn one per packet, so
// the screen changes with time and soon differs from its background.
#pragma once

#include "media_handles/kolo_media_handles.h"

#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kolo::qtquick::testing {

inline std::string cdgPacket(uint8_t instruction, std::initializer_list<uint8_t> data) {
  std::string packet(24, '\0');
  packet[0] = 9;
  packet[1] = static_cast<char>(instruction);
  size_t i = 4;
  for (uint8_t d : data) packet[i++] = static_cast<char>(d);
  return packet;
}

// Colour 0 black, colour 1 red; the screen preset to black; then `tiles`
// solid red tiles across the screen; then `blank` packets that do nothing;
// then, when `clearAtEnd`, a preset back to black.
inline std::string cdgStream(int tiles, int blank = 0, bool clearAtEnd = false) {
  std::string colours = cdgPacket(30, {});
  colours[6] = 0x3C;  // colour 1: red 15
  std::string bytes = colours + cdgPacket(1, {0});
  for (int t = 0; t < tiles; ++t) {
    std::string tile = cdgPacket(6, {0, 1, static_cast<uint8_t>((t / 50) % 18), static_cast<uint8_t>(t % 50)});
    for (size_t k = 8; k < 20; ++k) tile[k] = 0x3F;
    bytes += tile;
  }
  bytes += std::string(24 * size_t(blank), '\0');
  if (clearAtEnd) bytes += cdgPacket(1, {0});
  return bytes;
}

inline std::shared_ptr<kolo_cdg_renderer> loadCdg(const QString& path) {
  std::shared_ptr<kolo_cdg_renderer> renderer(kolo_cdg_renderer_create(), &kolo_cdg_renderer_free);
  if (!renderer || kolo_cdg_renderer_load(renderer.get(), QFile::encodeName(path).constData()) != 1) return {};
  return renderer;
}

inline bool writeCdg(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

}  // namespace kolo::qtquick::testing
