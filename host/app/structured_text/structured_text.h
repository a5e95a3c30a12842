// One call for re-encoding a structured document (JSON or GCF text) as JSON,
// GCF or whichever of the two is shorter.
#pragma once

#include <QByteArray>

namespace kolo::structured_text {

enum class StructuredFormat { Json = 0, Gcf = 1, Shorter = 2 };

// The converted document; empty when the input is empty or does not convert.
QByteArray convertStructuredText(const QByteArray& document, StructuredFormat format);

}  // namespace kolo::structured_text
