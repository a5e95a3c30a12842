#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "operator_state/operator_state.h"

namespace kolo::qtquick {
namespace {

class RecordingStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath("config"));
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root.filePath("data")));
    state = std::make_unique<KoloQtQuickOperatorState>();
    state->setRecordingOpenFolderAfterStop(false);
    state->setRecordingIncludeDeviceInputs(false);
  }
  void TearDown() override {
    state.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  QVariant stored(const QString& key) { return QSettings().value(key); }

  QTemporaryDir root;
  std::unique_ptr<KoloQtQuickOperatorState> state;
};

TEST_F(RecordingStateTest, ChangesAreSavedAtOnceAndRefusalsAreNot) {
  state->setRecordingDefaultFormat("flac");
  EXPECT_EQ(state->recordingDefaultFormat(), "flac");
  EXPECT_EQ(stored("recording/defaultFormat").toString(), "flac");
  QSettings().setValue("recording/defaultFormat", "marker");
  state->setRecordingDefaultFormat("flac");
  EXPECT_EQ(stored("recording/defaultFormat").toString(), "marker");

  state->setRecordingDestinationFolderUrl("relative/takes");
  EXPECT_EQ(state->status(), "Recording folder must be an absolute path");
  state->setRecordingDestinationFolderUrl(QUrl::fromLocalFile(root.filePath("takes")).toString());
  EXPECT_EQ(state->recordingDestinationFolder(), root.filePath("takes"));
  EXPECT_EQ(stored("recording/destinationFolder").toString(), root.filePath("takes"));
  state->showRecordingDialog();
  EXPECT_TRUE(state->recordingDialogVisible());
  EXPECT_EQ(state->status(), "Recording visible");
}

TEST_F(RecordingStateTest, BundleWithoutASongCopiesNoMedia) {
  state->setRecordingDestinationFolder(root.filePath("takes"));
  state->startRecording();
  ASSERT_TRUE(state->recordingArmed()) << state->recordingStatus().toStdString();
  const QString bundle = state->recordingLastFilePath();
  EXPECT_TRUE(QDir(bundle + "/original-media").isEmpty());
  state->stopRecording();
  EXPECT_FALSE(state->recordingArmed());
  EXPECT_TRUE(state->status().startsWith("Recording saved: Kolo Recording "));
  EXPECT_EQ(state->recordingTrackRows().size(), 5);
  EXPECT_EQ(state->recordingCapabilities().value("activeRecorderFormatId").toString(), "kolo-bundle");
}

}  // namespace
}  // namespace kolo::qtquick
