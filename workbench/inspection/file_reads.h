// Reads of an opened regular file that the inspection and open jobs share.
#pragma once

#include <QByteArray>

#include <optional>

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

// The size as the file is now, not as it was opened; -1 when unknown.
qint64 currentFileSize(const kolo::core::RegularFile& file);

// Exactly `length` bytes at `offset`, or nothing.
std::optional<QByteArray> readExactly(const kolo::core::RegularFile& file, qint64 offset, qint64 length);

}  // namespace sonmill
