// Venues on a real operator state: what a save keeps, what a load replaces,
// sharing between profiles, and the refusals.
#include "../profiles_state_fixture.h"

#include <QDir>

namespace kolo::qtquick {
namespace {

using Venues = ProfilesStateTest;

QVariantMap venueRow(KoloQtQuickOperatorState& state, int profileRow, int venue) {
  return state.djVenueRows(profileRow).at(venue).toMap();
}

int archiveCount(const QString& root) {
  return int(QDir(root + "/recovery-archives").entryList({"recovery-*"}, QDir::Dirs).size());
}

TEST_F(Venues, CreateSaveAndLoadCarryTheShow) {
  state_->createDJVenue(0, "Bar", "");
  EXPECT_EQ(status(), "Select a saved DJ profile before creating venues");
  state_->createDJProfile("Mine", "");
  startShow();
  state_->createDJVenue(1, "\x02  ", "");
  EXPECT_EQ(status(), "Venue created: Venue 1");
  EXPECT_EQ(state_->activeDJVenueName(), "Venue 1");
  QVariantMap row = venueRow(*state_, 1, 0);
  EXPECT_EQ(row.value("singerCount").toInt(), 2);
  EXPECT_EQ(row.value("historyCount").toInt(), 1);
  EXPECT_TRUE(row.value("isSelected").toBool());

  kolo_core_reset_event(core());
  addSinger("Cy");
  state_->saveDJVenue(1, 0, "", "");
  EXPECT_EQ(status(), "Venue saved: Venue 1") << "a blank name keeps the old one";
  EXPECT_EQ(venueRow(*state_, 1, 0).value("singerCount").toInt(), 1) << "a private venue takes the running event";

  kolo_core_reset_event(core());
  ASSERT_TRUE(state_->loadDJVenue(1, 0, ""));
  EXPECT_EQ(status(), "Venue loaded: Venue 1");
  EXPECT_EQ(singerNames(), QStringList{"Cy"});
  EXPECT_FALSE(access_->canUndo());

  state_->setDefaultDJVenue(1, 0, "");
  EXPECT_EQ(status(), "Default venue set: Venue 1");
  kolo_core_reset_event(core());
  EXPECT_TRUE(state_->loadDJProfile(1, ""));
  EXPECT_EQ(status(), "Venue loaded: Venue 1") << "a profile load ends in its default venue";
  EXPECT_EQ(singerNames(), QStringList{"Cy"});
}

TEST_F(Venues, LoadArchivesTheRunningShowFirstAndRefusesWhenItCannot) {
  state_->createDJProfile("Mine", "");
  startShow("Old", "Show");
  state_->createDJVenue(1, "Bar", "");
  const int before = archiveCount(root_.path());
  ASSERT_TRUE(state_->loadDJVenue(1, 0, ""));
  EXPECT_EQ(archiveCount(root_.path()), before + 1) << "the replaced show is kept as an archive";

  access_->setMediaIndexing(true);
  EXPECT_FALSE(state_->loadDJVenue(1, 0, ""));
  EXPECT_EQ(status(), "Wait for the current media library operation before changing the event");
  EXPECT_EQ(singerNames(), (QStringList{"Old", "Show"}));
}

TEST_F(Venues, SharingMeetsAcrossProfilesAndOnlyTheActiveVenueTakesTheShow) {
  state_->createDJProfile("A", "");
  startShow("ZADU  ", "Bo");
  state_->createDJVenue(1, "The Blue Lantern", "");
  state_->setDJVenueShared(1, 0, true, "");
  EXPECT_EQ(status(), "Venue sharing enabled: The Blue Lantern");
  EXPECT_TRUE(access_->selection().sharedVenueRepositories.contains("the-blue-lantern"));

  state_->createDJProfile("B", "pw");
  kolo_core_reset_event(core());
  addSinger("Zadu");
  addSinger("Cy");
  state_->createDJVenue(2, "the blue lantern!", "");
  state_->setDJVenueShared(2, 0, true, "");
  const QJsonObject shared = access_->selection().sharedVenueRepositories.value("the-blue-lantern").toObject();
  QStringList names;
  for (const QJsonValue& singer : shared.value("singers").toArray()) names.append(singer["name"].toString());
  EXPECT_EQ(names, (QStringList{"ZADU", "Bo", "Cy"})) << "one singer by key, the shared repository's";

  // Another profile's venue keeps its repository: the show here is not its show.
  kolo_core_reset_event(core());
  addSinger("Stranger");
  state_->setDJVenueShared(1, 0, false, "");
  const QVariantList rows = state_->djVenueRows(1);
  EXPECT_FALSE(rows.at(0).toMap().value("shared").toBool());
  EXPECT_EQ(rows.at(0).toMap().value("singerCount").toInt(), 3);
  state_->setDJVenueShared(1, 0, true, "wrong");
  EXPECT_EQ(status(), "Venue sharing enabled: The Blue Lantern") << "profile A is not selected but has no password";
}

TEST_F(Venues, RefusalsLimitsNotesAndDeletion) {
  EXPECT_FALSE(state_->loadActiveDJVenue(0));
  EXPECT_EQ(status(), "Default profile has no saved venues");
  state_->createDJProfile("Other", "pw");
  state_->createDJProfile("Mine", "");
  state_->createDJVenue(1, "X", "");
  EXPECT_EQ(status(), "Profile password is incorrect");

  for (int i = 0; i < 100; ++i) state_->createDJVenue(2, "", "");
  EXPECT_EQ(status(), "Venue created: Venue 100");
  state_->createDJVenue(2, "", "");
  EXPECT_EQ(status(), "Venue limit reached");

  const QString id = venueRow(*state_, 2, 99).value("id").toString();
  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  EXPECT_FALSE(state_->saveDJVenueNotes(1, id, "n")) << "only the loaded profile's notes";
  EXPECT_FALSE(state_->saveDJVenueNotes(2, "nope", "n"));
  state_->deleteDJVenue(2, 100, "");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(state_->saveDJVenueNotes(2, id, QString(16000, 'n')));
  EXPECT_EQ(status(), "Venue notes saved");
  EXPECT_FALSE(state_->saveDJVenueNotes(2, id, QString(16001, 'n')));
  EXPECT_FALSE(state_->saveDJVenueNotes(2, id, QString("a") + QChar(0)));
  EXPECT_EQ(status(), "Venue notes must be at most 16000 characters and contain no null characters");

  state_->setDefaultDJVenue(2, 99, "");
  state_->deleteDJVenue(2, 99, "");
  EXPECT_EQ(status(), "Venue deleted: Venue 100");
  EXPECT_EQ(state_->activeDJVenueName(), "");
  EXPECT_FALSE(profileAt(2).contains("defaultVenueId"));
}

TEST_F(Venues, DeletedSingersQueueGoesIntoTheActiveVenue) {
  state_->createDJProfile("Mine", "");
  startShow();
  state_->createDJVenue(1, "Bar", "");
  access_->deleteSinger(0);
  const QJsonObject repository = profileAt(1).value("venues").toArray().at(0)["repository"].toObject();
  EXPECT_EQ(repository.value("singers").toArray().size(), 1);
  EXPECT_TRUE(repository.value("removedSingerQueues").toObject().contains("ann"));
  EXPECT_EQ(state_->restorableSingerQueueCount("ANN"), 1);
}

}  // namespace
}  // namespace kolo::qtquick
