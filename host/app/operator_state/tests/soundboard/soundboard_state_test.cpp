#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "operator_state/operator_state.h"
#include "soundboard/soundboard_folder.h"

namespace kolo::qtquick {
namespace {

class SoundboardStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath("config"));
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root.filePath("data")));
    state = std::make_unique<KoloQtQuickOperatorState>();
  }
  void TearDown() override {
    state.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  QJsonObject setsFile() {
    QFile file(soundboardSetsFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }

  QTemporaryDir root;
  std::unique_ptr<KoloQtQuickOperatorState> state;
};

TEST_F(SoundboardStateTest, LoadsTheCatalogueOncePlaysFromMemoryAndSavesTheSelection) {
  QTRY_COMPARE_WITH_TIMEOUT(state->soundboardClips().size(), 20, 10000);
  EXPECT_EQ(state->soundboardSets(), QStringList{"Default"});
  EXPECT_TRUE(state->soundboardFolder().endsWith("custom-soundboard"));

  state->playSoundboardClip(0);
  EXPECT_EQ(state->activeSoundboardClip(), "Applause");
  EXPECT_EQ(state->soundboardMediaDevice(), nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(state->soundboardMediaDevice() != nullptr, 10000);
  EXPECT_EQ(state->status(), "Playing soundboard clip: Applause");
  state->finishSoundboardClip();
  EXPECT_EQ(state->soundboardMediaDevice(), nullptr);
  EXPECT_EQ(state->status(), "Soundboard ready");

  state->selectSoundboardSet(0);
  EXPECT_EQ(state->status(), "Soundboard set saved: Default");
  QTRY_VERIFY_WITH_TIMEOUT(!setsFile().isEmpty(), 10000);
  const QJsonObject saved = setsFile();
  EXPECT_EQ(saved["selected"].toInt(), 0);
  EXPECT_EQ(saved["sets"][0]["clips"][0]["path"].toString(), ":/soundboard/applause.mp3");

  // A later refresh leaves the loaded sets alone.
  state->createSoundboardSet();
  state->refreshSoundboardClips();
  QTest::qWait(100);
  EXPECT_EQ(state->soundboardSetIndex(), -1);
  EXPECT_TRUE(state->soundboardDirty());
}

TEST_F(SoundboardStateTest, DialogVisibilityAndEmptyClipReads) {
  QTRY_COMPARE_WITH_TIMEOUT(state->soundboardClips().size(), 20, 10000);
  state->showSoundboardDialog();
  EXPECT_TRUE(state->soundboardDialogVisible());
  EXPECT_EQ(state->status(), "Soundboard visible");
  state->hideSoundboardDialog();
  EXPECT_FALSE(state->soundboardDialogVisible());

  const QString empty = root.filePath("empty.mp3");
  QFile(empty).open(QIODevice::WriteOnly);
  state->editSoundboardClip(-1, "Empty", empty);
  state->playSoundboardClip(20);
  QTRY_COMPARE_WITH_TIMEOUT(state->status(),
                            QString("Soundboard error: Could not load soundboard audio without disk streaming: size"),
                            10000);
  EXPECT_TRUE(state->activeSoundboardClip().isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
