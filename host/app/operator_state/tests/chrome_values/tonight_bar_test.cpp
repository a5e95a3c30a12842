// The tonight bar as the operator state publishes it: read from the live
// values, and read again after every change.
#include "operator_state/operator_state.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QVariantMap rowOf(const KoloQtQuickOperatorState& state, const QString& id) {
  for (const QVariant& row : state.property("tonightBarRows").toList())
    if (row.toMap().value("id") == id) return row.toMap();
  return {};
}

TEST(TonightBar, FollowsTheOperatorValuesAndEveryChange) {
  KoloQtQuickOperatorState state;
  ASSERT_EQ(state.property("tonightBarRows").toList().size(), 8);
  EXPECT_EQ(rowOf(state, "remote").value("value"), "Closed");
  EXPECT_EQ(rowOf(state, "library").value("value"), "0 songs");

  QSignalSpy rows(&state, &KoloQtQuickOperatorState::tonightBarRowsChanged);
  emit state.changed();
  EXPECT_EQ(rows.count(), 1);
  state.setProperty("introFadeSeconds", 3);
  EXPECT_GE(rows.count(), 2) << "the playback controls were recomputed";
}

}  // namespace
}  // namespace kolo::qtquick
