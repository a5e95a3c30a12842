// The theme preset catalogue (built-in presets plus the operator's preset
// files), the ordered preset ids, the chrome id lists and option rows, and the
// built-in interface font.
#pragma once

#include "theme/skin_colors.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::qtquick {

// Loaded once per process; later calls share the same data.
const QJsonObject& builtInThemePresets();
const QStringList& themePresetIds();
const QStringList& chromePresetIds();
const QStringList& chromeTrimIds();
const QStringList& chromeTextureIds();

QVariantMap optionRow(const QString& id, const QString& title);
QVariantList chromePresetOptionRows();
QVariantList chromeTextureOptionRows();
QVariantList chromeTrimOptionRows();

// Installs the bundled variable font as the application font.
void loadBuiltInInterFont();

// The loader's rules, exposed for tests.
bool isUserThemePresetId(const QString& id);
// Walks each folder's "themes" tree in order; later files win.
QJsonObject mergeUserThemePresets(QJsonObject catalogue, const QStringList& userFolders);
QStringList orderThemePresetIds(const QJsonObject& catalogue);

}  // namespace kolo::qtquick
