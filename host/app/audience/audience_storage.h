// The audience settings in the platform settings store ("audience/" keys)
// and in the "audience" object of the portable settings document.
#pragma once

#include "audience/audience_settings.h"

#include <QJsonObject>
#include <QSettings>
#include <QString>

#include <functional>

namespace kolo::qtquick {

// Whether a trimmed path is an absolute path of the document's platform.
using AudiencePathTest = std::function<bool(const QString& trimmed)>;

// Absent keys leave the base's fields, except the lyric colours, which fall
// back to the default palette.
AudienceSettings loadAudienceSettings(const QSettings& store, const AudienceSettings& base, int displayCount);
// Writes only keys whose stored value differs.
void saveAudienceSettings(QSettings& store, const AudienceSettings& record);

// Members that are absent or of another JSON type leave the base's fields.
AudienceSettings audienceSettingsFromJson(const QJsonObject& audience, const QString& platformKey,
                                          const AudienceSettings& base, const AudiencePathTest& isAbsolutePath);
// 31 members; never the marquee's own text or the screen.
QJsonObject audienceSettingsToJson(const AudienceSettings& record, const QString& platformKey);

}  // namespace kolo::qtquick
