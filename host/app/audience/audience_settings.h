// The audience presentation as one value record, its defaults and the
// normalisers that loading, setters and profile import share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::qtquick {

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
  QStringList textFields;
  QList<double> textFieldFontSizes;
  QList<int> textFieldXPositions;
  QList<int> textFieldYPositions;
  QStringList textColors;
  QStringList textBackgroundColors;
  QStringList textBorderColors;
};

// A stored audience presentation: the defaults' fields plus what a reset keeps.
struct AudienceSettings : AudienceDefaults {
  QString marqueeText = QStringLiteral("Welcome to Kolo");
  QString backgroundImagePath;
  QVariantList scheduledAds;
  int screenIndex = 0;
  QVariantMap imageOverlay;
  QStringList singerLyricColors;
  // The advertisements as stored: a JSON array text.
  QString scheduledAdsJson;
};

AudienceDefaults defaultAudienceSettings();
QStringList defaultAudienceTextFields();
QStringList defaultSingerLyricColors();
// The first 512 UTF-16 units, trimmed.
QString sanitizeAudienceText(const QString& text);
// Trimmed "#RRGGBB" in upper case, else the fallback in upper case.
QString normalizeAudienceColor(const QString& value, const QString& fallback);
double normalizeAudienceTextFieldFontSize(int fieldIndex, double value);
int normalizeAudienceTextFieldX(int fieldIndex, double value);
int normalizeAudienceTextFieldY(int fieldIndex, double value);
// The branding overlay document in its normal form.
QVariantMap normalizeImageOverlay(const QVariantMap& overlay);

}  // namespace kolo::qtquick
