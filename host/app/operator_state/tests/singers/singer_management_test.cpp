// The singer management panel: rotation singers get accounts, and the
// operator's code, tag, regular and delete edits land in the current venue.
#include "singers/singer_access.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

using SingerManagementPanel = SingerTest;

int rowIndex(const QVariantList& rows, const QString& key) {
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].toMap().value("key").toString() == key) return i;
  }
  return -1;
}

TEST_F(SingerManagementPanel, RotationSingersGetAccountsThatOutliveTheRotation) {
  ASSERT_TRUE(state_->addSinger("Zed"));
  ASSERT_TRUE(state_->addSinger("amy"));
  int status = 0;
  state_->remoteSingerClaimJson(json(R"({"singer":"Bea","code":"123456","confirmCode":"123456"})"), status);
  const QVariantList rows = state_->remoteSingerRows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].toMap().value("name").toString(), "Amy");  // ordered by name
  EXPECT_EQ(rows[1].toMap().value("name").toString(), "Bea");
  const QVariantMap zed = rows[2].toMap();
  EXPECT_EQ(zed.value("source").toString(), "dj");
  EXPECT_FALSE(zed.value("hasCode").toBool());
  EXPECT_TRUE(zed.value("inRotation").toBool());
  EXPECT_FALSE(rows[1].toMap().value("inRotation").toBool());
  for (const QVariant& row : rows) EXPECT_FALSE(row.toMap().contains("code"));

  state_->deleteSinger(state_->selectedSingerIndex());
  EXPECT_EQ(state_->remoteSingerRows().size(), 3) << "leaving the rotation keeps the account";

  // A deleted account of a singer still in the rotation comes back with the next refresh.
  state_->deleteRemoteSinger(rowIndex(state_->remoteSingerRows(), "zed"));
  EXPECT_EQ(state_->status(), "Remote singer deleted: Zed");
  access_->refreshPublishedState();
  EXPECT_GE(rowIndex(state_->remoteSingerRows(), "zed"), 0);

  access_->setVenue("v2", "Patio");
  access_->refreshPublishedState();
  EXPECT_EQ(state_->remoteSingerRows().size(), 1) << "the new venue gets the rotation only";
}

TEST_F(SingerManagementPanel, OperatorEdits) {
  ASSERT_TRUE(state_->addSinger("Ann"));
  const int index = rowIndex(state_->remoteSingerRows(), "ann");
  ASSERT_GE(index, 0);
  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  access_->setStatus("kept");
  for (int outside : {-1, int(state_->remoteSingerRows().size())}) {
    state_->resetRemoteSingerCode(outside, "123456", "123456");
    state_->setRemoteSingerTags(outside, "x");
    state_->setRemoteSingerVenueRegular(outside, true);
    state_->deleteRemoteSinger(outside);
  }
  EXPECT_EQ(state_->status(), "kept");
  EXPECT_EQ(changed.count(), 0);

  state_->resetRemoteSingerCode(index, "12345", "12345");
  EXPECT_EQ(state_->status(), "Use a 6 digit code");
  state_->resetRemoteSingerCode(index, "123456", "123465");
  EXPECT_EQ(state_->status(), "The confirmation code does not match");
  EXPECT_FALSE(state_->remoteSingerRows()[index].toMap().value("hasCode").toBool());
  state_->resetRemoteSingerCode(index, "123456", "123456");
  EXPECT_EQ(state_->status(), "Singer PIN changed: Ann");
  EXPECT_TRUE(state_->remoteSingerRows()[index].toMap().value("hasCode").toBool());
  EXPECT_TRUE(state_->checkStoredRemoteSingerCode("ann", "123456"));

  state_->setRemoteSingerTags(index, "Rock, rock, Ballads");
  EXPECT_EQ(state_->remoteSingerRows()[index].toMap().value("tagText").toString(), "Rock, Ballads");
  state_->setRemoteSingerTags(index, "");
  EXPECT_EQ(state_->status(), "Updated singer tags: Ann");
  EXPECT_TRUE(state_->remoteSingerRows()[index].toMap().value("tags").toStringList().isEmpty());

  state_->setRemoteSingerVenueRegular(index, true);
  EXPECT_EQ(state_->status(), "Ann is now a venue regular");
  EXPECT_TRUE(state_->singerRows().value(0).toMap().value("venueRegular").toBool())
      << "the rotation shows the flag without another refresh";
  state_->setRemoteSingerVenueRegular(index, false);
  EXPECT_EQ(state_->status(), "Ann is not a venue regular");
  EXPECT_FALSE(state_->singerRows().value(0).toMap().value("venueRegular").toBool());
}

TEST_F(SingerManagementPanel, ShowingFocusesAndHidingClears) {
  state_->showRemoteSingerManagement();
  EXPECT_TRUE(state_->remoteSingerManagementVisible());
  EXPECT_TRUE(state_->remoteSingerManagementFocusKey().isEmpty());
  ASSERT_TRUE(state_->addSinger("Mary Jane"));
  state_->showRemoteSingerManagement();
  EXPECT_EQ(state_->remoteSingerManagementFocusKey(), "mary jane");
  state_->showRemoteSingerManagementForSinger("  BO \x01 ");
  EXPECT_EQ(state_->remoteSingerManagementFocusKey(), "bo");
  EXPECT_EQ(state_->status(), "Remote singer visible: BO");
  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  state_->clearRemoteSingerManagementFocus();
  EXPECT_TRUE(state_->remoteSingerManagementFocusKey().isEmpty());
  EXPECT_EQ(changed.count(), 0);
  state_->hideRemoteSingerManagement();
  EXPECT_FALSE(state_->remoteSingerManagementVisible());
  EXPECT_EQ(state_->status(), "Remote singers hidden");
}

}  // namespace
}  // namespace kolo::qtquick
