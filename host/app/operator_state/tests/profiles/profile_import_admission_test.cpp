// A settings object projected with the real normalisers and judged by the
// core's admission, as a profile import does.
#include "operator_state/operator_state.h"
#include "operator_state/profile_apply_normalizers.h"
#include "profiles/projection_normalizers.h"
#include "rejection/profile_recovery.h"
#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

ProfileProjectionNormalizers realNormalizers() {
  QSet<QString> roles;
  for (const QString& role : resolveSkinColors(builtInThemePresets(), "default").keys()) roles.insert(role);
  return profileProjectionNormalizers(
      makeProfileApplyNormalizers(0), roles,
      {themePresetIds(), builtInThemePresets().keys(), chromePresetIds(), chromeTrimIds(), chromeTextureIds()});
}

// The refusal message, empty when admitted.
QString admission(const QJsonObject& settings) {
  ProfileSchemaProjection projection;
  projection.addValue(settings, {}, {}, 0, realNormalizers(), 0);
  const ProfileSchemaLimits limits{5, 512, 10000, 80, 20, 100, 50000, 12};
  const auto message = kolo::core::checkProfileImport(projection.entries(), limits, u"Imported");
  if (!message) return QStringLiteral("Profile schema projection could not be admitted");
  return QString::fromStdU16String(*message);
}

TEST(ProfileImportAdmission, ExportedSnapshotIsAdmittedAndBadValuesAreNamed) {
  KoloQtQuickOperatorState state;
  const QJsonObject snapshot = state.currentProfileSettings();
  EXPECT_EQ(admission(snapshot), "");
  EXPECT_EQ(admission(state.defaultDJProfileSettings()), "");

  QJsonObject badColour = snapshot;
  badColour["accentColor"] = "#9AD9FFs";
  EXPECT_TRUE(admission(badColour).contains("accentColor")) << admission(badColour).toStdString();

  QJsonObject bigFont = snapshot;
  bigFont["applicationFontSize"] = 200;
  const QString refused = admission(bigFont);
  EXPECT_TRUE(refused.contains("applicationFontSize") && refused.contains("200")) << refused.toStdString();
}

TEST(ProfileImportAdmission, RealRulesGiveTheirNormalisedValues) {
  ProfileSchemaProjection p;
  const QJsonObject settings = QJsonDocument::fromJson(
      R"({"applicationFontSize":30,"audienceTextFieldFontSizes":[300,10],"interfaceControlWidthScale":0.5,)"
      R"("fillerCrossfader":2,"fillerMode":"Between Singers"})").object();
  p.addValue(settings, {}, {}, 0, realNormalizers(), 0);
  const auto e = p.entries();
  // Sorted members: applicationFontSize, the font sizes list and its two
  // elements, fillerCrossfader, fillerMode, interfaceControlWidthScale.
  EXPECT_EQ(e[1].normalised_number, 26);
  EXPECT_EQ(e[3].normalised_number, 220);
  EXPECT_EQ(e[4].normalised_number, 12);
  EXPECT_EQ(e[5].normalised_number, 1);
  EXPECT_EQ(QString::fromUtf16(e[6].normalised_text.units, qsizetype(e[6].normalised_text.count)), "between");
  EXPECT_EQ(e[7].normalised_number, 0.75);
}

// Hostile objects: wrong types, extreme numbers, deep nesting, long lists.
TEST(ProfileImportAdmission, HostileObjectsProjectCompletelyAndGetAnAnswer) {
  KoloQtQuickOperatorState state;
  const QJsonObject snapshot = state.currentProfileSettings();
  QJsonValue deep = 1;
  for (int i = 0; i < 10; ++i) deep = QJsonObject{{"level", deep}};
  QJsonArray many;
  for (int i = 0; i < 10001; ++i) many.append(QStringLiteral("/m/%1.mp3").arg(i));
  QJsonObject playlists;
  for (int i = 0; i < 5000; ++i) playlists.insert(QStringLiteral("p%1").arg(i), QJsonArray{"/m/a.mp3"});
  const QJsonValue odd[] = {1e308, -1e308, -0.0, 2147483648.0, 1e-300, "40", "", true, QJsonValue::Null, deep,
                            many, playlists, QJsonObject{{"showQueueTab", "Ctrl+K, Ctrl+L"}, {"x", "Ctrl+"}}};
  QRandomGenerator random(53);
  for (int round = 0; round < 60; ++round) {
    QJsonObject o = snapshot;
    for (auto it = o.begin(); it != o.end(); ++it)
      if (random.bounded(8) == 0) it.value() = odd[random.bounded(int(std::size(odd)))];
    ProfileSchemaProjection projection;
    projection.addValue(o, {}, {}, 0, realNormalizers(), 0);
    const auto e = projection.entries();
    ASSERT_EQ(e[0].end, e.size());
    const ProfileSchemaLimits limits{5, 512, 10000, 80, 20, 100, 50000, 12};
    EXPECT_TRUE(kolo::core::checkProfileImport(e, limits, u"Imported").has_value());
  }
}

}  // namespace
}  // namespace kolo::qtquick
