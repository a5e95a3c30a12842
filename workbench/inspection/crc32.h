// The ZIP/PNG CRC-32 that TTA headers and seek tables carry.
#pragma once

#include <QByteArrayView>

#include <zlib.h>

namespace sonmill {

inline quint32 crc32(QByteArrayView bytes) {
  return static_cast<quint32>(
      ::crc32_z(::crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<size_t>(bytes.size())));
}

}  // namespace sonmill
