#include "profiles/profile_rows.h"

#include "profiles/display_name.h"
#include "theme/skin_colors.h"

namespace kolo::qtquick {
namespace {

QString textOf(const QJsonObject& object, const QString& key) { return object.value(key).toString(); }

QVariantMap profileRow(const QString& id, const QString& name, bool isDefault, bool isProtected, bool isSelected,
                       const QVariantMap& preview) {
  QVariantMap row = preview;
  row.insert(QStringLiteral("id"), id);
  row.insert(QStringLiteral("name"), name);
  row.insert(QStringLiteral("isDefault"), isDefault);
  row.insert(QStringLiteral("isProtected"), isProtected);
  row.insert(QStringLiteral("isSelected"), isSelected);
  return row;
}

}  // namespace

QVariantMap profileThemePreview(const QJsonObject& settings, const QJsonObject& presets, const QStringList& presetIds) {
  const QString custom = QStringLiteral("custom");
  QString preset = settings.value(QStringLiteral("skinPreset")).isString() ? textOf(settings, QStringLiteral("skinPreset"))
                                                                           : QStringLiteral("default");
  if (!presetIds.contains(preset)) preset = QStringLiteral("default");
  const QJsonValue baseValue = settings.value(QStringLiteral("themeBasePreset"));
  const QString base = baseValue.isString() ? baseValue.toString() : (preset == custom ? QStringLiteral("default") : preset);
  const QString key = presets.contains(base) ? base : QStringLiteral("default");
  const QJsonObject chosen = presets.value(key).toObject();
  QJsonObject skin = chosen.value(QStringLiteral("skin")).toObject();

  const auto overlay = [&skin](const QJsonObject& colours) {
    for (auto it = colours.begin(); it != colours.end(); ++it)
      if (skin.contains(it.key()))
        skin.insert(it.key(), normalizeHexColor(it.value().toString(), skin.value(it.key()).toString()));
  };
  if (preset != custom && textOf(settings, QStringLiteral("appearanceMode")) == QLatin1String("dark"))
    overlay(chosen.value(QStringLiteral("darkSkin")).toObject());
  if (preset == custom) overlay(settings.value(QStringLiteral("customSkinColors")).toObject());

  const QString name = chosen.contains(QStringLiteral("name")) ? textOf(chosen, QStringLiteral("name")) : key;
  const QString accentFallback =
      skin.contains(QStringLiteral("accent")) ? textOf(skin, QStringLiteral("accent")) : QStringLiteral("#4F9BFF");
  return {
      {QStringLiteral("themePreset"), preset},
      {QStringLiteral("themeName"), preset == custom ? QStringLiteral("%1 Custom").arg(name) : name},
      {QStringLiteral("themeAccent"), normalizeHexColor(textOf(settings, QStringLiteral("accentColor")), accentFallback)},
      {QStringLiteral("themeSurface"), normalizeHexColor(textOf(skin, QStringLiteral("surface")), QStringLiteral("#20242A"))},
      {QStringLiteral("themeRaised"), normalizeHexColor(textOf(skin, QStringLiteral("raised")), QStringLiteral("#2A3038"))},
      {QStringLiteral("themeText"), normalizeHexColor(textOf(skin, QStringLiteral("textPrimary")), QStringLiteral("#F5F7FA"))},
  };
}

ProfileListRows profileListRows(const QJsonArray& profiles, const QJsonObject& defaultSettings,
                                const QString& selectedId, const QJsonObject& presets, const QStringList& presetIds,
                                const std::function<bool(const QString&)>& isProtected) {
  const QString defaultId = QLatin1String(kDefaultProfileId);
  ProfileListRows result;
  bool found = selectedId == defaultId;
  result.rows.append(profileRow(defaultId, QStringLiteral("Default"), true, false, found,
                                profileThemePreview(defaultSettings, presets, presetIds)));
  for (const QJsonValue& element : profiles) {
    if (!element.isObject()) continue;
    const QJsonObject profile = element.toObject();
    const QString id = textOf(profile, QStringLiteral("id"));
    if (id.isEmpty() || id == defaultId) continue;
    const bool selected = id == selectedId;
    found = found || selected;
    result.rows.append(profileRow(id, cleanDisplayName(textOf(profile, QStringLiteral("name")), QStringLiteral("DJ Profile")),
                                  false, isProtected(id), selected,
                                  profileThemePreview(profile.value(QStringLiteral("settings")).toObject(), presets,
                                                      presetIds)));
  }
  result.selectedId = found ? selectedId : defaultId;
  return result;
}

}  // namespace kolo::qtquick
