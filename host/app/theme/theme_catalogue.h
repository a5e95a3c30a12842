// Theme preset and chrome id lists and the interface metric clamps. The
// preset catalogue is a stand-in ("default" only) until the theme lands.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kolo::qtquick {

QJsonObject builtInThemePresets();
QStringList themePresetIds();
QStringList chromePresetIds();
QStringList chromeTrimIds();
QStringList chromeTextureIds();

int clampControlFontSize(int value);
int clampControlHeight(int value);
double clampControlWidthScale(double value);

// Trimmed "#RRGGBB" in upper case, else the fallback in upper case.
QString normalizeHexColor(const QString& value, const QString& fallback);
// Group name to (name to number), every number clamped to 0..maximum.
QVariantMap parseNumericOverrideMap(const QJsonObject& groups, double maximum);

}  // namespace kolo::qtquick
