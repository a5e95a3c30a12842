// Colour roles of the operator skin and the colour arithmetic the theme
// shares: normalisation, mixing, luminance, contrast and readable text.
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>

namespace kolo::qtquick {

// The fourteen roles in table order.
const QStringList& skinColorRoles();
// The role properties' value when the effective map lacks the role; empty
// for roles without one.
QString skinRoleFallback(const QString& role);

// Trimmed "#RRGGBB" upper-cased; otherwise the fallback upper-cased as given.
QString normalizeHexColor(const QString& value, const QString& fallback);
bool isHexColorText(const QString& trimmed);

// Any colour text Qt parses; anything else is black.
QColor parseSkinColor(const QString& text);
QString hexColorName(const QColor& color);

QString mixHexColors(const QString& first, const QString& second, double factor);
double relativeLuminance(const QColor& color);
double colorContrastRatio(const QColor& first, const QColor& second);
double minimumContrastRatio(const QColor& color, const QList<QColor>& backgrounds);
QColor ensureContrast(const QColor& preferred, const QList<QColor>& backgrounds, double minimum);
QString mostVividColor(const QStringList& colours, const QString& fallback);

// Black or white, whichever contrasts more (ties to black).
QString surfaceTextColor(const QString& background);
// Lower-case "#rrggbb"; the minimum is clamped to 1..21.
QString contrastColor(const QString& preferred, const QString& background, double minimum = 4.55);

// The fourteen roles of a preset's skin; unknown ids read as "default".
QVariantMap resolveSkinColors(const QJsonObject& catalogue, const QString& presetId);
QVariantMap applySkinOverrides(QVariantMap colours, const QVariantMap& dark,
                               const QVariantMap& custom, const QString& skinPresetId,
                               const QString& mode, const QString& accent);
QVariantMap enforceSkinReadability(QVariantMap colours);
QVariantMap buildMonochromaticSkinColors(const QString& accent);

QString sunkenSurfaceColorFor(const QString& mode, const QString& canvas);
QVariantMap statusColorsFor(const QVariantMap& skinColors);

// Groups of finite numbers clamped to 0..maximum; names must be identifiers.
QVariantMap parseNumericOverrideMap(const QJsonObject& groups, double maximum);

int clampControlFontSize(int value);
int clampControlHeight(int value);
double clampControlWidthScale(double value);

}  // namespace kolo::qtquick
