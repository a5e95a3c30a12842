// The "playback" and "audio" sections of the portable settings document.
#pragma once

#include "settings/playback_settings.h"

#include <QJsonObject>

namespace kolo::qtquick {

PlaybackSettings readPortablePlaybackSettings(const QJsonObject& playback, const QJsonObject& audio,
                                              const PlaybackSettings& current);
QJsonObject playbackSettingsToJson(const PlaybackSettings& settings);
QJsonObject audioSettingsToJson(const PlaybackSettings& settings);

}  // namespace kolo::qtquick
