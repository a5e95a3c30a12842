// The rows of the profiles list: the built-in default profile first, then
// one per stored profile, each with a preview of its theme.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace kolo::qtquick {

inline constexpr char kDefaultProfileId[] = "default";

// themePreset, themeName, themeAccent, themeSurface, themeRaised, themeText;
// colours upper case.
QVariantMap profileThemePreview(const QJsonObject& settings, const QJsonObject& presets, const QStringList& presetIds);

struct ProfileListRows {
  QVariantList rows;
  // The selected id when a row has it, else "default"; the rows are not
  // re-marked for the fallback.
  QString selectedId;
};

ProfileListRows profileListRows(const QJsonArray& profiles, const QJsonObject& defaultSettings,
                                const QString& selectedId, const QJsonObject& presets, const QStringList& presetIds,
                                const std::function<bool(const QString&)>& isProtected);

}  // namespace kolo::qtquick
