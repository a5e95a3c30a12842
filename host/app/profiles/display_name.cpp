#include "profiles/display_name.h"

#include "records/cleaned_text.h"

namespace kolo::qtquick {

QString cleanDisplayName(const QString& text, const QString& fallback) {
  QString name = kolo::records::cutText(text, kDisplayNameLength);
  name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
  name = name.trimmed();
  return name.isEmpty() ? fallback : name;
}

}  // namespace kolo::qtquick
