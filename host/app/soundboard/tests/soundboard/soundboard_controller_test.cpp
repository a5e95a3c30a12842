#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "soundboard/soundboard_controller.h"

namespace kolo::qtquick {
namespace {

QString noCopy(const QString&) { return {}; }

// A loaded controller with buttons a, b, c, d whose paths are MP3 files.
class SoundboardControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "d"}) paths.append(mp3(name));
    board.loadSets({"a", "b", "c", "d"}, paths, {}, noCopy);
  }
  QString mp3(const QString& name) {
    const QString path = dir.filePath(name + ".mp3");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("ID3");
    return path;
  }
  QString lastStatus() { return status.isEmpty() ? QString() : status.last().at(0).toString(); }
  void play(int index, const QByteArray& bytes = "ID3") {
    const SoundboardClipLoad load = board.beginClipLoad(index);
    ASSERT_TRUE(load.start);
    board.playClip(load.absolutePath, load.address, load.flag, {{"ok", true}, {"bytes", bytes}});
  }

  QTemporaryDir dir;
  QStringList paths;
  KoloSoundboardController board;
  QSignalSpy status{&board, &KoloSoundboardController::statusChanged};
};

TEST_F(SoundboardControllerTest, NoSavedSetsGivesTheDefaultSet) {
  EXPECT_TRUE(board.initialized());
  EXPECT_EQ(board.sets(), QStringList{"Default"});
  EXPECT_FALSE(board.dirty());
  board.loadSets({"x"}, {"/x.mp3"}, R"({"sets":[]})", noCopy);
  EXPECT_EQ(board.clips(), QStringList{"x"});
  EXPECT_EQ(lastStatus(), "Saved soundboard sets could not be read. Default sounds loaded.");
}

TEST_F(SoundboardControllerTest, EditingAddsReplacesAndRefuses) {
  struct Case {
    int index;
    QString name;
    QString file;
    QStringList clips;
    QString status;
  };
  const QString horn = mp3("Horn").replace(".mp3", ".MP3");
  QFile::rename(dir.filePath("Horn.mp3"), horn);
  QFile wav(dir.filePath("w.wav"));
  wav.open(QIODevice::WriteOnly);
  QDir(dir.path()).mkdir("x.mp3");
  const std::vector<Case> cases{
      {-1, "", QUrl::fromLocalFile(horn).toString(), {"a", "b", "c", "d", "Horn"}, ""},
      {-1, "   ", horn, {"a", "b", "c", "d", "Horn"}, ""},
      {2, "", paths[2], {"a", "b", "c", "d"}, "Enter a button name."},
      {2, "New", paths[2], {"a", "b", "New", "d"}, ""},
      {0, "a", dir.filePath("w.wav"), {"a", "b", "c", "d"}, "Choose a readable MP3 file."},
      {0, "a", dir.filePath("x.mp3"), {"a", "b", "c", "d"}, "Choose a readable MP3 file."},
      {4, "e", horn, {"a", "b", "c", "d"}, ""},
  };
  for (const Case& c : cases) {
    board.discardChanges();
    status.clear();
    board.editClip(c.index, c.name, c.file);
    EXPECT_EQ(board.clips(), c.clips) << c.index << " " << c.file.toStdString();
    EXPECT_EQ(lastStatus() == "Soundboard stopped" ? QString() : lastStatus(), c.status) << c.file.toStdString();
  }
  board.discardChanges();
  board.editClip(1, "b", paths[1]);
  EXPECT_FALSE(board.dirty());
}

TEST_F(SoundboardControllerTest, MoveAndDeleteKeepPathsAlongside) {
  board.moveClip(0, 3);
  EXPECT_EQ(board.clips(), (QStringList{"b", "c", "d", "a"}));
  EXPECT_EQ(board.clipPath(3), paths[0]);
  board.discardChanges();
  board.moveClip(3, 0);
  EXPECT_EQ(board.clips(), (QStringList{"d", "a", "b", "c"}));
  board.deleteClip(0);
  EXPECT_EQ(board.clips(), (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(board.dirty());
  EXPECT_TRUE(board.clipPath(-1).isEmpty());
  EXPECT_TRUE(board.clipPath(3).isEmpty());
}

TEST_F(SoundboardControllerTest, SavingNamesSetsUniquelyAndSelectionFollows) {
  EXPECT_FALSE(board.saveSet("Default", noCopy).isEmpty());
  board.createSet();
  EXPECT_EQ(board.setIndex(), -1);
  EXPECT_TRUE(board.saveSet("Default", noCopy).isEmpty());
  EXPECT_EQ(lastStatus(), "Enter a unique, non-empty set name.");
  EXPECT_TRUE(board.saveSet("  ", noCopy).isEmpty());
  const QByteArray bytes = board.saveSet(" Party ", noCopy);
  EXPECT_EQ(QJsonDocument::fromJson(bytes).object()["selected"].toInt(), 1);
  EXPECT_EQ(board.sets(), (QStringList{"Default", "Party"}));
  EXPECT_EQ(lastStatus(), "Soundboard set saved: Party");
  // Renaming the current set in place.
  board.saveSet("Fiesta", noCopy);
  EXPECT_EQ(board.sets(), (QStringList{"Default", "Fiesta"}));
  board.editClip(-1, "z", paths[0]);
  EXPECT_TRUE(board.selectSet(0).isEmpty());
  board.reportSaveFailure("disk full");
  EXPECT_EQ(lastStatus(), "Could not save soundboard set: disk full");
  board.discardChanges();
  EXPECT_EQ(board.selectSet(0), "Default");
  EXPECT_EQ(board.clips().size(), 4);
  board.createSet();
  board.discardChanges();
  EXPECT_EQ(board.setIndex(), 0);
}

TEST_F(SoundboardControllerTest, OnlyTheLatestReadPlaysAndASecondPressStops) {
  const SoundboardClipLoad first = board.beginClipLoad(0);
  const SoundboardClipLoad second = board.beginClipLoad(0);
  EXPECT_TRUE(first.flag->load());
  EXPECT_EQ(board.mediaDevice(), nullptr);
  board.playClip(first.absolutePath, first.address, first.flag, {{"ok", true}, {"bytes", QByteArray("one")}});
  EXPECT_TRUE(board.mediaUrl().isEmpty());
  board.playClip(second.absolutePath, second.address, second.flag, {{"ok", true}, {"bytes", QByteArray("two")}});
  ASSERT_NE(board.mediaDevice(), nullptr);
  EXPECT_EQ(board.mediaDevice()->readAll(), "two");
  EXPECT_EQ(lastStatus(), "Playing soundboard clip: a");
  EXPECT_FALSE(board.beginClipLoad(0).start);
  EXPECT_EQ(lastStatus(), "Soundboard stopped");
  EXPECT_EQ(board.mediaDevice(), nullptr);
}

TEST_F(SoundboardControllerTest, ErrorsLeaveTheBoardIdleWithTheirSentence) {
  QSignalSpy errors(&board, &KoloSoundboardController::soundboardError);
  SoundboardClipLoad load = board.beginClipLoad(1);
  board.playClip(load.absolutePath, load.address, load.flag, {{"ok", false}, {"reason", "size"}});
  EXPECT_EQ(lastStatus(), "Soundboard error: Could not load soundboard audio without disk streaming: size");
  load = board.beginClipLoad(1);
  board.playClip(load.absolutePath, load.address, load.flag, {{"error", "Media work queue is full"}});
  EXPECT_EQ(lastStatus(), "Soundboard error: Could not load soundboard audio without disk streaming: read");
  play(0);
  board.reportError("  ");
  EXPECT_EQ(lastStatus(), "Could not play soundboard audio: a");
  board.reportError("");
  EXPECT_EQ(lastStatus(), "Could not play soundboard audio");
  EXPECT_EQ(errors.count(), 4);
  EXPECT_TRUE(board.activeClip().isEmpty());
  board.loadSets({"x"}, {""}, {}, noCopy);
  EXPECT_FALSE(board.beginClipLoad(0).start);
  EXPECT_EQ(lastStatus(), "Soundboard audio is unavailable: x");
}

TEST_F(SoundboardControllerTest, EditingOrSelectingStopsTheLoadedClip) {
  play(2);
  board.finishClip();
  EXPECT_EQ(lastStatus(), "Soundboard ready");
  EXPECT_EQ(board.mediaDevice(), nullptr);
  play(2);
  board.editClip(2, "renamed", paths[3]);
  EXPECT_TRUE(board.mediaUrl().isEmpty());
  play(0);
  board.deleteClip(0);
  EXPECT_TRUE(board.activeClip().isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
