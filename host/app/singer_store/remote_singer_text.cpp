#include "singer_store/remote_singer_text.h"

#include "records/cleaned_text.h"

#include <algorithm>
#include <limits>

namespace kolo::qtquick {
namespace {

constexpr int kTagLimit = 12;
constexpr int kTagLength = 32;
constexpr int kCodeLength = 6;

}  // namespace

QString cleanRemoteText(const QString& text, qint64 maxLength) {
  const qint64 limit = std::min<qint64>(maxLength, std::numeric_limits<int>::max());
  return kolo::records::cleanedText(text, static_cast<int>(limit));
}

QStringList parseSingerTags(const QString& tagText) {
  QStringList tags;
  for (const QString& part : tagText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString tag = cleanRemoteText(part.simplified(), kTagLength);
    if (!tag.isEmpty() && !tags.contains(tag, Qt::CaseInsensitive)) tags.append(tag);
    if (tags.size() >= kTagLimit) break;
  }
  return tags;
}

bool isSingerCode(const QString& text) {
  return text.size() == kCodeLength &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

SingerCodeCheck checkSingerCodeConfirmation(const QString& code, const QString& confirmation) {
  const QString cleanCode = cleanRemoteText(code, kCodeLength);
  if (!isSingerCode(cleanCode)) return {false, {}, QStringLiteral("Use a 6 digit code")};
  if (cleanRemoteText(confirmation, kCodeLength) != cleanCode) {
    return {false, {}, QStringLiteral("The confirmation code does not match")};
  }
  return {true, cleanCode, {}};
}

}  // namespace kolo::qtquick
