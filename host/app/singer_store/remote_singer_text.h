// Texts that singers send from their phones: names, codes and tags.
#pragma once

#include <QString>
#include <QStringList>

namespace kolo::qtquick {

// Cut to `maxLength` UTF-16 units (never half a pair), controls other than
// tab, line feed and carriage return removed, trimmed.
QString cleanRemoteText(const QString& text, qint64 maxLength);

// Split at commas; each part simplified, cut to 32, cleaned; empty parts and
// case-insensitive repeats dropped; at most 12.
QStringList parseSingerTags(const QString& tagText);

// Exactly six ASCII digits.
bool isSingerCode(const QString& text);

struct SingerCodeCheck {
  bool ok = false;
  QString code;
  QString message;
};
// Both texts are cut to six characters first.
SingerCodeCheck checkSingerCodeConfirmation(const QString& code, const QString& confirmation);

}  // namespace kolo::qtquick
