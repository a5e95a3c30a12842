#include "profile_security/profile_security_hex.h"

#include <algorithm>
#include <cctype>

namespace kolo::qtquick {

QString lowerHex(const unsigned char* bytes, std::size_t size) {
  return QString::fromLatin1(
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size)).toHex());
}

bool isStrictHex(const QByteArray& text, qsizetype digits) {
  return text.size() == digits &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::optional<QByteArray> decodeStrictHex(const QByteArray& text, qsizetype digits) {
  if (!isStrictHex(text, digits)) return std::nullopt;
  return QByteArray::fromHex(text);
}

}  // namespace kolo::qtquick
