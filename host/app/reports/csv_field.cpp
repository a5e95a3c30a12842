#include "reports/csv_field.h"

#include "handles/kolo_core_handles.h"

namespace kolo::reports {

QByteArray encodedCsvField(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  // The encoder reads a C string: a NUL would end the cell early, and as a
  // control character it becomes a space anyway.
  utf8.replace('\0', ' ');
  // The result lives in a per-thread buffer that the next call overwrites: copy it now.
  const char* encoded = kolo_csv_encode_field(utf8.constData());
  return encoded ? QByteArray(encoded) : QByteArray();
}

QString csvField(const QString& text) { return QString::fromUtf8(encodedCsvField(text)); }

}  // namespace kolo::reports
