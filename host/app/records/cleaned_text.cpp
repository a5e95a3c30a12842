#include "records/cleaned_text.h"

#include "utf16/utf16_text.h"

#include <QtGlobal>

#include <string_view>

namespace kolo::records {
namespace {

std::u16string_view unitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

uint64_t limitOf(int limit) { return static_cast<uint64_t>(qMax(limit, 0)); }

}  // namespace

QString cutText(const QString& text, int limit) {
  return text.left(static_cast<qsizetype>(kolo::utf16::cut(unitsOf(text), limitOf(limit)).size()));
}

QString cleanedText(const QString& text, int limit) {
  const std::u16string cleaned = kolo::utf16::clean(unitsOf(text), limitOf(limit));
  return QString(reinterpret_cast<const QChar*>(cleaned.data()), static_cast<qsizetype>(cleaned.size()));
}

}  // namespace kolo::records
