#include "audience/audience_access.h"
#include "lyrics_lookup/embedded_lyrics.h"

namespace kolo::qtquick {
namespace {

const QVariantList kChoices{
    QVariantMap{{"label", "Automatic"}},
    QVariantMap{{"supported", false}, {"kind", "other"}, {"language", "eng"}, {"description", ""}},
    QVariantMap{{"supported", true}, {"kind", "synchronized"}, {"language", "eng"}, {"description", "Karaoke"}}};

TEST_F(AudienceStateTest, TheLyricChoiceIsStoredPerSongAndRemovedByAutomatic) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  EXPECT_FALSE(state.selectEmbeddedLyricChoice(0));  // no current song
  const QString song = root_.filePath("song.mp3");
  const QString key = embeddedLyricRecordPath(song);
  access.loadSong(song, kChoices);
  EXPECT_FALSE(state.selectEmbeddedLyricChoice(1));  // not supported
  EXPECT_FALSE(state.selectEmbeddedLyricChoice(3));
  EXPECT_FALSE(storedValue(key).isValid());
  EXPECT_TRUE(state.selectEmbeddedLyricChoice(2));
  EXPECT_EQ(storedValue(key).toByteArray(), R"({"description":"Karaoke","kind":"synchronized","language":"eng"})");
  // Preparing the lyrics again offers the choices anew.
  access.loadSong(song, kChoices);
  EXPECT_TRUE(state.selectEmbeddedLyricChoice(0));
  EXPECT_FALSE(storedValue(key).isValid());
}

TEST_F(AudienceStateTest, AFailedPortableSaveLeavesTheStoredChoice) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  const QString song = root_.filePath("song.mp3");
  access.loadSong(song, kChoices);
  ASSERT_TRUE(state.selectEmbeddedLyricChoice(2));
  const QByteArray stored = storedValue(embeddedLyricRecordPath(song)).toByteArray();
  // A file where the portable document's folder should be: the save fails.
  writeAll(root_.filePath("blocked"), "x");
  qputenv("KOLO_PORTABLE_SETTINGS_PATH", root_.filePath("blocked/kolo.json").toUtf8());
  access.loadSong(song, kChoices);
  EXPECT_FALSE(state.selectEmbeddedLyricChoice(0));
  EXPECT_EQ(storedValue(embeddedLyricRecordPath(song)).toByteArray(), stored);
}

}  // namespace
}  // namespace kolo::qtquick
