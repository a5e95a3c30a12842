#include "ads/ad_selection.h"

#include <QVariantList>

namespace kolo::qtquick {

QVariantMap blankAudienceAdCard() {
  return {{QStringLiteral("id"), QString()},           {QStringLiteral("enabled"), true},
          {QStringLiteral("title"), QString()},        {QStringLiteral("placement"), QStringLiteral("fullscreen")},
          {QStringLiteral("mediaType"), QStringLiteral("text")}, {QStringLiteral("startTime"), QString()},
          {QStringLiteral("endTime"), QString()},      {QStringLiteral("daysOfWeek"), QVariantList()},
          {QStringLiteral("text"), QString()},         {QStringLiteral("mediaPath"), QString()},
          {QStringLiteral("durationSeconds"), 0}};
}

}  // namespace kolo::qtquick
