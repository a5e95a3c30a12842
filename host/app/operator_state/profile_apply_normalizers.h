// The setting normalisers that applying and importing a DJ profile run every
// value through, so the operator state never holds a value out of range.
#pragma once

#include "operator_state/operator_state.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace kolo::qtquick {

struct KoloQtQuickOperatorState::ProfileApplyNormalizers {
  struct DefaultVolumes {
    double music = 0;
    double filler = 0;
    double gain = 0;
  };
  using IntRule = std::function<int(int)>;
  using NumberRule = std::function<double(double)>;
  using TextRule = std::function<QString(const QString&)>;
  using ColorRule = std::function<QString(const QString& value, const QString& fallback)>;
  using IdCheck = std::function<bool(const QString&)>;

  IntRule applicationFontSize;
  IntRule controlFontSize;
  IntRule controlHeight;
  NumberRule controlWidthScale;
  IntRule jogSeconds;
  IntRule fadeSeconds;
  IntRule statisticsSnapshotLimit;
  int commonSearchCacheMinimum = 0;
  int commonSearchCacheMaximum = 0;
  IntRule remoteQueuePort;
  IntRule marqueeSingerCount;
  IntRule marqueeSpeed;
  NumberRule textShadowStrength;
  NumberRule lyricDisplayScale;
  IntRule progressBarThickness;
  NumberRule crossfader;
  NumberRule musicFadeSeconds;
  TextRule audienceText;
  std::function<double(int field, double value)> textFieldFontSize;
  std::function<int(int field, double value)> textFieldX;
  std::function<int(int field, double value)> textFieldY;
  ColorRule textColor;
  ColorRule textBackgroundColor;
  ColorRule textBorderColor;
  QString playbackGoDefault;
  QString playbackNoGoDefault;
  QString playbackHotDefault;
  DefaultVolumes defaultVolumes;
  TextRule marqueeDirection;
  TextRule progressBarPosition;
  TextRule fillerMode;
  TextRule crossfaderCurve;
  ColorRule color;
  IdCheck isBuiltInThemePreset;
  IdCheck isThemePresetId;
  IdCheck isChromePresetId;
  IdCheck isChromeTrimId;
  IdCheck isChromeTextureId;
  std::function<QVariantMap(const QJsonObject& groups, double maximum)> numberGroups;
  NumberRule equalizerGain;
  std::function<double(double value, double fallback)> volume;
  TextRule playlistName;
  QHash<QString, QString> defaultHotkeys;
  int maximumScreenIndex = -1;
  int maximumListItems = 0;
  bool autoFadeDefault = false;
};

// The normalisers for a desktop whose highest screen index is `maximumScreenIndex`.
KoloQtQuickOperatorState::ProfileApplyNormalizers makeProfileApplyNormalizers(int maximumScreenIndex);

}  // namespace kolo::qtquick
