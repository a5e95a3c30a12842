// The picture of the show the periodic performance upload sends.
#include "operator_state/operator_state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(PerformanceSyncSnapshot, AnEventWithoutHistoryNamesTheDefaultProfileAndVenue) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  {
    KoloQtQuickOperatorState state;
    QJsonObject record{{"stale", true}};
    state.performanceSyncSnapshot(record);
    EXPECT_FALSE(record.contains("stale")) << "the record is replaced, not merged";
    EXPECT_EQ(record.value("profileId"), "default");
    EXPECT_EQ(record.value("venueId"), "default");
    EXPECT_EQ(record.value("venueName"), "Default Venue");
    EXPECT_EQ(record.value("appVersion"), "1.3.6");
    EXPECT_EQ(record.value("profileName"), state.profileName());
  }
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick
