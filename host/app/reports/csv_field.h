#pragma once
// CSV cells through the core's encoder: valid UTF-8, controls as spaces, a
// formula guard, quoting; over 32768 bytes the cell is empty.
#include <QByteArray>
#include <QString>

namespace kolo::reports {

// The encoded cell as UTF-8 bytes.
QByteArray encodedCsvField(const QString& text);

QString csvField(const QString& text);

}  // namespace kolo::reports
