// The eight plain settings the operator window reads and writes as
// properties: their values at start, the ranges their writers apply, and
// reads that stay silent.
#include "operator_state/operator_state.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolo::qtquick {
namespace {

const char* const kProperties[] = {
    "autoOpenSongPickerAfterSingerAdd", "titleCaseSingerNames",
    "automaticallyLoadLastSession",     "introFadeSeconds",
    "interfacePanelControlFontSize",    "interfaceCompactControlFontSize",
    "interfaceControlHeight",           "interfaceControlWidthScale"};

TEST(SettingAccessors, StartValuesWithAnEmptyStore) {
  KoloQtQuickOperatorState state;
  const QVariantList expected{true, true, true, 0, 14, 14, 40, 1.2};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(state.property(kProperties[i]), expected[i]) << kProperties[i];
}

TEST(SettingAccessors, WritersClampBeforeStoring) {
  struct Case {
    const char* property;
    QVariant written;
    QVariant read;
  };
  const double notFinite = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"interfaceControlHeight", 100, 72},
      {"interfaceControlHeight", 10, 24},
      {"interfacePanelControlFontSize", 5, 10},
      {"interfaceCompactControlFontSize", 5, 10},
      {"interfacePanelControlFontSize", 40, 32},
      {"interfaceControlWidthScale", 0.5, 0.75},
      {"interfaceControlWidthScale", 3.0, 2.0},
      {"interfaceControlWidthScale", notFinite, 1.2},
      {"introFadeSeconds", 45, 30},
      {"introFadeSeconds", -3, 0},
  };
  for (const Case& c : cases) {
    KoloQtQuickOperatorState state;
    ASSERT_TRUE(state.setProperty(c.property, c.written)) << c.property;
    EXPECT_EQ(state.property(c.property), c.read)
        << c.property << " written " << c.written.toString().toStdString();
  }
}

TEST(SettingAccessors, ReadsEmitNothingAndTouchNoStore) {
  KoloQtQuickOperatorState state;
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  QSignalSpy playback(&state, &KoloQtQuickOperatorState::playbackControlsChanged);
  QSignalSpy appearance(&state, &KoloQtQuickOperatorState::appearanceChanged);
  const QStringList keysBefore = QSettings().allKeys();
  for (int round = 0; round < 3; ++round)
    for (const char* name : kProperties) state.property(name);
  EXPECT_EQ(changed.count() + playback.count() + appearance.count(), 0);
  EXPECT_EQ(QSettings().allKeys(), keysBefore);
}

TEST(SettingAccessors, EachNotifiesThroughItsOwnSignal) {
  struct Case {
    const char* property;
    QVariant written;
    const char* signal;
  };
  const Case cases[] = {
      {"titleCaseSingerNames", false, "changed"},
      {"autoOpenSongPickerAfterSingerAdd", false, "changed"},
      {"automaticallyLoadLastSession", false, "changed"},
      {"introFadeSeconds", 4, "playbackControlsChanged"},
      {"interfaceControlHeight", 50, "appearanceChanged"},
  };
  for (const Case& c : cases) {
    KoloQtQuickOperatorState state;
    const QMetaObject* meta = state.metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(c.property));
    ASSERT_TRUE(property.hasNotifySignal());
    EXPECT_EQ(property.notifySignal().name(), QByteArray(c.signal)) << c.property;
    QSignalSpy spy(&state, property.notifySignal());
    state.setProperty(c.property, c.written);
    EXPECT_GE(spy.count(), 1) << c.property;
  }
}

}  // namespace
}  // namespace kolo::qtquick
