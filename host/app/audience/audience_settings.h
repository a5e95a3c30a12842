// The audience presentation as one value record, its defaults and the
// normalisers that loading, setters and profile import share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::qtquick {

inline constexpr int kAudienceTextFieldCount = 5;

QStringList defaultAudienceTextFields();
QList<double> defaultAudienceTextFieldFontSizes();
QList<int> defaultAudienceTextFieldXPositions();
QList<int> defaultAudienceTextFieldYPositions();
QStringList defaultSingerLyricColors();

// The values a reset of the audience presentation restores.
struct AudienceDefaults {
  bool marqueeEnabled = true;
  int marqueeSpeed = 36;
  QString marqueeDirection = QStringLiteral("rightToLeft");
  int marqueeSingerCount = 5;
  bool marqueeAtTop = false;
  QString marqueeBackgroundColor = QStringLiteral("#000000");
  QString marqueeTextColor = QStringLiteral("#FFFFFF");
  QString backgroundColor = QStringLiteral("#000000");
  double textShadowStrength = 0.72;
  double lyricDisplayScale = 1.0;
  QString lyricDisplayColor = QStringLiteral("#FFFFFF");
  QString operatorLyricsLightBackgroundColor = QStringLiteral("#E6E6E6");
  QString operatorLyricsLightTextColor = QStringLiteral("#1A1A1A");
  QString operatorLyricsDarkBackgroundColor = QStringLiteral("#1A1A1A");
  QString progressBarColor = QStringLiteral("#FFFFFF");
  int progressBarThickness = 4;
  QString progressBarPosition = QStringLiteral("top");
  int scheduledAdIntervalSeconds = 120;
  int scheduledAdDurationSeconds = 20;
  QStringList textFields = defaultAudienceTextFields();
  QList<double> textFieldFontSizes = defaultAudienceTextFieldFontSizes();
  QList<int> textFieldXPositions = defaultAudienceTextFieldXPositions();
  QList<int> textFieldYPositions = defaultAudienceTextFieldYPositions();
  QStringList textColors = QStringList(kAudienceTextFieldCount, QStringLiteral("#FFFFFF"));
  QStringList textBackgroundColors = QStringList(kAudienceTextFieldCount, QStringLiteral("#000000"));
  QStringList textBorderColors = QStringList(kAudienceTextFieldCount, QStringLiteral("#FFFFFF"));
};

// A stored audience presentation: the defaults' fields plus what a reset keeps.
struct AudienceSettings : AudienceDefaults {
  QString marqueeText = QStringLiteral("Welcome to Kolo");
  QString backgroundImagePath;
  // The normalised ad cards in their map form.
  QVariantList scheduledAds;
  int screenIndex = 0;
  QVariantMap imageOverlay;
  QStringList singerLyricColors = defaultSingerLyricColors();
};

// The core's constants where it has one, this module's otherwise.
AudienceDefaults defaultAudienceSettings();
int maximumAudienceTextLength();
// The first 512 UTF-16 units (never half a pair), trimmed.
QString sanitizeAudienceText(const QString& text);
// Trimmed "#RRGGBB" in upper case, else the fallback in upper case.
QString normalizeAudienceColor(const QString& value, const QString& fallback);
double normalizeAudienceTextFieldFontSize(int fieldIndex, double value);
int normalizeAudienceTextFieldX(int fieldIndex, double value);
int normalizeAudienceTextFieldY(int fieldIndex, double value);
// At most five entries, each a colour or its position's default.
QStringList normalizeSingerLyricColors(const QStringList& colors);
int nextRotationIndex(int current, int count);
int clampAudienceScreenIndex(int index, int count);
int indexOrZero(int index, int count);

}  // namespace kolo::qtquick
