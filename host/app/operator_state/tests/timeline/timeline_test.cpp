// Undo and redo of the operator's edits against the core's history.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

class Timeline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    ASSERT_NE(state_->coreHandle(), nullptr);
    state_->completeStartupProfileSelection();
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(Timeline, UndoAndRedoWalkTheCoreHistoryInStep) {
  KoloQtQuickOperatorState& s = *state_;
  s.undo();
  EXPECT_EQ(s.status(), "Nothing to undo");
  s.redo();
  EXPECT_EQ(s.status(), "Nothing to redo");

  s.addSingerWithRestore("Ann", false);
  s.addSingerWithRestore("Bo", false);
  ASSERT_EQ(s.singers().size(), 2);
  ASSERT_EQ(s.undoCount(), 2);
  s.undo();
  EXPECT_TRUE(s.status().startsWith("Undid: ")) << s.status().toStdString();
  EXPECT_EQ(s.singers().size(), 1);
  EXPECT_EQ(s.undoCount(), 1);
  EXPECT_EQ(s.redoCount(), 1);
  s.redo();
  EXPECT_TRUE(s.status().startsWith("Redid: ")) << s.status().toStdString();
  EXPECT_EQ(s.singers().size(), 2);
  EXPECT_EQ(s.undoCount(), 2);
  EXPECT_EQ(s.redoCount(), 0);
}

TEST_F(Timeline, AnUnrecordedStepBringsBackOnlyTheSingerState) {
  KoloQtQuickOperatorState& s = *state_;
  s.addSingerWithRestore("Ann", false);
  const int before = s.undoCount();
  s.updateSingerState(0, QStringLiteral("Away"));
  ASSERT_EQ(s.undoCount(), before + 1);
  const auto state = [&] { return s.singerRows().first().toMap().value("state").toString(); };
  ASSERT_EQ(state(), "Away");
  s.undo();
  EXPECT_TRUE(s.status().startsWith("Undid: ")) << s.status().toStdString();
  EXPECT_NE(state(), "Away") << "the state is back";
  EXPECT_EQ(s.singers().size(), 1) << "the singer stays";
}

TEST_F(Timeline, ALostCoreHistoryResetsTheTimelineAndChangesNothingElse) {
  KoloQtQuickOperatorState& s = *state_;
  s.addSingerWithRestore("Ann", false);
  kolo_core_operator_history_clear(s.coreHandle());
  s.undo();
  EXPECT_EQ(s.status(), "Session Timeline History was reset after a synchronization error");
  EXPECT_EQ(s.singers().size(), 1);
  EXPECT_EQ(s.undoCount(), 0);
  EXPECT_EQ(s.redoCount(), 0);
}

}  // namespace
}  // namespace kolo::qtquick
