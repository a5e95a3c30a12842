// The "appearance" section of the portable settings document.
#pragma once

#include "settings/appearance_settings.h"

#include <QJsonObject>

namespace kolo::qtquick {

// The theme catalogue's ids; no skin colours until the catalogue resolves them.
AppearanceChoices catalogueAppearanceChoices();

// `choices.defaultSkinColors` are the base colours of the theme base preset.
AppearanceSettings readPortableAppearanceSettings(const QJsonObject& appearance, const AppearanceSettings& current,
                                                  const AppearanceChoices& choices);
QJsonObject appearanceSettingsToJson(const AppearanceSettings& settings);

}  // namespace kolo::qtquick
