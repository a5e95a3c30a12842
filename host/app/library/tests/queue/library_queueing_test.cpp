// Queueing from library rows on the operator state: the duplicate question
// holds the request until it is confirmed, and bad rows do nothing.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(LibraryQueueing, DuplicateIsHeldUntilConfirmed) {
  QTemporaryDir dir;
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", dir.path().toUtf8());
  KoloQtQuickOperatorState state;
  kolo_core* core = state.coreHandle();
  const int red = kolo_core_add_song(core, "/m/Red.mp3", "Red", "Ann", "mp3");
  kolo_core_add_song(core, "/m/Blue.mp3", "Blue", "Bob", "mp3");
  kolo_core_add_singer(core, "Cat");
  state.showLibraryDialog();
  int row = -1;
  const QVariantList rows = state.libraryRows();
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].toMap().value("id").toInt() == red) row = i;
  ASSERT_GE(row, 0);
  const auto status = [&] { return state.property("status").toString(); };

  const QString before = status();
  state.playLibraryResultNow(-1, -1);
  state.playLibraryResultNow(rows.size(), 0);
  EXPECT_EQ(status(), before) << "an invalid row does nothing, even without a singer";
  state.playLibraryResultNow(row, 5);
  EXPECT_EQ(status(), "Select a singer before playing");

  state.queueLibraryResult(row, 0);
  ASSERT_EQ(kolo_core_queue_count(core), 1);
  QSignalSpy question(&state, SIGNAL(duplicateQueueConfirmationRequested(QString)));
  state.queueLibraryResults({row, row, -1}, 0);
  ASSERT_EQ(question.size(), 1);
  EXPECT_EQ(question[0].at(0).toString(),
            "This song is already queued, loaded, or was recently performed. Queue it for Cat anyway?");
  EXPECT_EQ(status(), "Duplicate-song confirmation required");
  EXPECT_EQ(kolo_core_queue_count(core), 1);
  state.confirmDuplicateQueueAction();
  EXPECT_EQ(kolo_core_queue_count(core), 2) << "the row listed twice is queued once";
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick
