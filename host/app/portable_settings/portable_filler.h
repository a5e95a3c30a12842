// The background music ("filler") section of the portable settings document.
#pragma once

#include "settings/filler_settings.h"

#include <QJsonObject>
#include <QList>

namespace kolo::qtquick {

struct PortableFillerSettings {
  FillerSettings filler;
  QList<double> deckAEqualizerGains;
  QList<double> deckBEqualizerGains;
};

PortableFillerSettings readPortableFillerSettings(const QJsonObject& section, const QString& platformKey,
                                                  const PortableFillerSettings& current);
QJsonObject fillerSettingsToJson(const PortableFillerSettings& settings, const QString& platformKey);

}  // namespace kolo::qtquick
