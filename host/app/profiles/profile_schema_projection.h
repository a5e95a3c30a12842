// A settings object flattened into typed entries, in preorder, for the core's
// admission of an imported profile.
#pragma once

#include "profile_import/profile_settings.h"

#include <QHash>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kolo::qtquick {

// The normalisers a projection reports results of; an absent group skips its checks.
struct ProfileProjectionNormalizers {
  using IntRule = std::function<int(int)>;
  using NumberRule = std::function<double(double)>;
  using TextRule = std::function<QString(const QString&)>;
  using ElementRule = std::function<double(double value, int index)>;

  struct Numbers {
    IntRule applicationFontSize;
    IntRule controlFontSize;
    IntRule controlHeight;
    NumberRule controlWidthScale;
    IntRule jogSeconds;
    IntRule fadeSeconds;
    IntRule statisticsSnapshotLimit;
    IntRule remoteQueuePort;
    IntRule marqueeSingerCount;
    IntRule marqueeSpeed;
    NumberRule textShadowStrength;
    NumberRule lyricDisplayScale;
    IntRule progressBarThickness;
    NumberRule crossfader;
    NumberRule musicFadeSeconds;
  };
  struct Texts {
    TextRule marqueeDirection;
    TextRule progressBarPosition;
    TextRule fillerMode;
    TextRule crossfaderCurve;
  };
  struct ListElements {
    ElementRule textFieldFontSize;
    ElementRule textFieldX;
    ElementRule textFieldY;
    ElementRule equalizerGain;
  };
  struct PresetIds {
    QStringList skinPreset;
    QStringList themeBasePreset;
    QStringList chromePreset;
    QStringList chromeTrim;
    QStringList chromeTexture;
  };

  std::optional<Numbers> numbers;
  std::optional<Texts> texts;
  std::optional<ListElements> listElements;
  std::optional<QHash<QString, QString>> defaultHotkeys;
  std::optional<QSet<QString>> customColorRoles;
  PresetIds presetIds;
};

class ProfileSchemaProjection {
 public:
  // Appends the value's entry, then (below depth 3) its descendants'; returns
  // the entry's position.
  uint64_t addValue(const QJsonValue& value, const QString& key, const QString& parentKey, int index,
                    const ProfileProjectionNormalizers& normalizers, int depth);
  // Keeps the text for the projection's lifetime; the view never moves.
  kolo_utf16_text internText(const QString& text);

  std::span<const ProfileSettingsEntry> entries() const { return entries_; }

 private:
  std::vector<ProfileSettingsEntry> entries_;
  // A deque never moves its elements, so views into them stay valid.
  std::deque<QString> texts_;
};

}  // namespace kolo::qtquick
