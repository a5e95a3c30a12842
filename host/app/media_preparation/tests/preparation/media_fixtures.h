// Small media files for the preparation tests: a decodable WAV and karaoke
// ZIP packages built in memory.
#pragma once

#include "../../../../../kolo-core/tests/zip_metadata/zip_builder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <string>

namespace kolo::qtquick::testing {

// Half a second of a 440 Hz mono tone, 16-bit PCM at 22050 Hz.
inline QByteArray toneWav() {
  const int rate = 22050;
  const int frames = rate / 2;
  std::string s = "RIFF";
  kolo::zip_test::put32(s, 36 + frames * 2);
  s += "WAVEfmt ";
  kolo::zip_test::put32(s, 16);
  kolo::zip_test::put16(s, 1);
  kolo::zip_test::put16(s, 1);
  kolo::zip_test::put32(s, rate);
  kolo::zip_test::put32(s, rate * 2);
  kolo::zip_test::put16(s, 2);
  kolo::zip_test::put16(s, 16);
  s += "data";
  kolo::zip_test::put32(s, frames * 2);
  for (int i = 0; i < frames; ++i) kolo::zip_test::put16(s, static_cast<uint16_t>((i * 440 * 64 / rate) % 64 * 256));
  return QByteArray::fromStdString(s);
}

inline uint32_t crcOf(const std::string& data) {
  return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// A stored member whose CRC matches its data.
inline kolo::zip_test::Entry storedMember(const std::string& name, const std::string& data) {
  kolo::zip_test::Entry entry;
  entry.name = name;
  entry.data = data;
  entry.crc = crcOf(data);
  return entry;
}

inline std::string cdgBytes() { return std::string(24 * 300, '\0'); }

inline std::string karaokePackage(const std::string& audio = toneWav().toStdString()) {
  return kolo::zip_test::build({storedMember("Song.mp3", audio), storedMember("Song.cdg", cdgBytes())}).bytes;
}

inline bool writeFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace kolo::qtquick::testing
