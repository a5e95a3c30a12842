// What a restored snapshot brings back to playback and background music.
#include "recovery/restored_settings.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

RecoveryPlaybackSettings current() {
  RecoveryPlaybackSettings now;
  now.fillerMode = "off";
  now.fillerDeckMode = "dual";
  now.fillerVolume = 0.3;
  now.fillerTracks = {"/m/keep.mp3"};
  return now;
}

TEST(RestoredSettings, PositionIsClampedToSevenDays) {
  const struct {
    QJsonValue saved;
    double expected;
  } cases[] = {{700000000.0, 604800000.0}, {-5.0, 0.0}, {1234.5, 1234.5}, {"12", 0.0}, {QJsonValue::Undefined, 0.0}};
  for (const auto& c : cases) {
    QJsonObject document;
    if (!c.saved.isUndefined()) document.insert("playbackPositionMilliseconds", c.saved);
    EXPECT_EQ(readRecoveryPlaybackSettings(document, current()).positionMilliseconds, c.expected);
  }
}

TEST(RestoredSettings, FillerTracksAndIndex) {
  QJsonArray many;
  for (int i = 0; i < 10050; ++i) many.append(QStringLiteral("/m/%1.mp3").arg(i));
  many.insert(0, "");
  many.insert(1, 5);
  const RecoveryPlaybackSettings big =
      readRecoveryPlaybackSettings({{"fillerTracks", many}, {"fillerCurrentIndex", 20000}}, current());
  EXPECT_EQ(big.fillerTracks.size(), 10000);
  EXPECT_EQ(big.fillerTracks.first(), "/m/0.mp3") << "empty and non-text entries are skipped";
  EXPECT_EQ(big.fillerIndex, 9999) << "an index past the end selects the last track";

  EXPECT_EQ(readRecoveryPlaybackSettings({{"fillerTracks", QJsonArray{}}, {"fillerCurrentIndex", 2}}, current()).fillerIndex, -1);
  const RecoveryPlaybackSettings kept = readRecoveryPlaybackSettings({{"fillerCurrentIndex", 0}}, current());
  EXPECT_EQ(kept.fillerTracks, QStringList{"/m/keep.mp3"});
  EXPECT_EQ(kept.fillerIndex, 0);
  EXPECT_EQ(kept.fillerVolume, 0.3);
  EXPECT_EQ(readRecoveryPlaybackSettings({{"fillerDeckMode", "SINGLE"}}, current()).fillerDeckMode, "single");
  EXPECT_EQ(readRecoveryPlaybackSettings({{"fillerDeckMode", "both"}}, current()).fillerDeckMode, "dual");
}

TEST(RestoredSettings, SessionStart) {
  const QDateTime saved = restoredSessionStart({{"sessionStartedAt", "2026-05-01T20:30:00.250"}});
  EXPECT_EQ(saved, QDateTime(QDate(2026, 5, 1), QTime(20, 30, 0, 250)));
  EXPECT_LE(qAbs(restoredSessionStart({{"sessionStartedAt", "yesterday"}}).secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace
}  // namespace kolo::qtquick
