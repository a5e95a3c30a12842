// Hexadecimal text of digests, decoded strictly: QByteArray::fromHex skips
// characters that are not digits.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace kolo::qtquick {

QString lowerHex(const unsigned char* bytes, std::size_t size);
bool isStrictHex(const QByteArray& text, qsizetype digits);
// Exactly `digits` hex digits of either case, else nothing.
std::optional<QByteArray> decodeStrictHex(const QByteArray& text, qsizetype digits);

}  // namespace kolo::qtquick
