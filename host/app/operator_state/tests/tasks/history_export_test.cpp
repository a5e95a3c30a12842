// History exports on the general lane: each writer's outcome becomes the
// status, a failed write never reads as a success.
#include "tasks/test_access.h"

#include "api/kolo_core.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(HistoryExport, StatusFollowsTheWriter) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  {
    KoloQtQuickOperatorState state;
    ASSERT_NE(kolo_core_append_history_entry(state.coreHandle(), "/media/a.mp3", "Let It Be", "The Beatles", 0,
                                             "Alex", 1700000000.0),
              0);
    const QString unwritable = root.filePath("missing/folder/out");
    const struct {
      std::function<void(const QString&)> start;
      QString extension;
      const char* done;
      const char* failed;
    } cases[] = {
        {[&](const QString& p) { state.exportHistoryCsv(p); }, ".csv", "History CSV exported",
         "History CSV export failed"},
        {[&](const QString& p) { state.exportHistoryText(p); }, ".txt", "History text exported",
         "History text export failed"},
        {[&](const QString& p) { state.exportHistoryPdf(p, true, false); }, ".pdf", "History PDF exported",
         "History PDF export failed"},
    };
    for (const auto& c : cases) {
      const QString target = root.filePath("history" + c.extension);
      c.start(target);
      ASSERT_TRUE(processEventsUntil([&] { return state.property("status") == c.done; })) << c.done;
      EXPECT_GT(QFile(target).size(), 0);
      c.start(unwritable + c.extension);
      ASSERT_TRUE(processEventsUntil([&] { return state.property("status") == c.failed; })) << c.failed;
    }
    QFile csv(root.filePath("history.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().startsWith("played_at,singer,artist,title,path\n"));
  }
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick
