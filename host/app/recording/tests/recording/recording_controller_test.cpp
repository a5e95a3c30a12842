#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "recording/recording_controller.h"
#include "recording_bundle/bundle_reader.h"

namespace kolo::qtquick {
namespace {

QJsonObject readJson(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(file.readAll()).object();
}

// A controller writing into a private folder, never opening a file manager,
// planning only the five silent application tracks.
class RecordingControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.setOpenFolderAfterStop(false);
    controller.setIncludeDeviceInputs(false);
    ASSERT_TRUE(controller.setDestinationFolder(dir.filePath("takes")));
  }
  QString touch(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir;
  KoloRecordingController controller;
  QSignalSpy settingsChanged{&controller, &KoloRecordingController::settingsChanged};
};

TEST_F(RecordingControllerTest, DefaultsAndDestinationRules) {
  KoloRecordingController fresh;
  EXPECT_EQ(fresh.defaultFormat(), "kolo-bundle");
  EXPECT_TRUE(fresh.splitTracks());
  EXPECT_TRUE(fresh.openFolderAfterStop());
  EXPECT_FALSE(fresh.autoStartWithPerformance());
  EXPECT_TRUE(fresh.destinationFolder().endsWith("Kolo Recordings"));
  EXPECT_EQ(fresh.status(), "Ready");
  EXPECT_FALSE(fresh.resetDestinationFolder());

  settingsChanged.clear();
  const QString url = " " + QUrl::fromLocalFile(dir.filePath("x")).toString() + "/ ";
  EXPECT_TRUE(controller.setDestinationFolder(url));
  EXPECT_EQ(controller.destinationFolder(), dir.filePath("x"));
  EXPECT_FALSE(controller.setDestinationFolder(dir.filePath("x")));
  EXPECT_FALSE(controller.setDestinationFolder("takes"));
  EXPECT_EQ(controller.status(), "Recording folder must be an absolute path");
  EXPECT_EQ(settingsChanged.count(), 1);
  EXPECT_FALSE(controller.setDefaultFormat("FLAC"));
  EXPECT_TRUE(controller.setDefaultFormat(" flac "));
  EXPECT_EQ(controller.status(), "Recording format updated");
}

TEST_F(RecordingControllerTest, FutureFormatIsRefusedWithoutTouchingTheDisk) {
  controller.setDefaultFormat("m4a-aac");
  controller.start();
  EXPECT_EQ(controller.status(), "Recording currently supports Kolo bundles and FLAC only");
  EXPECT_FALSE(QDir(dir.filePath("takes")).exists());
}

TEST_F(RecordingControllerTest, FlacTakesInTheSameSecondNeverReplaceEachOther) {
  controller.setDefaultFormat("flac");
  controller.start();
  ASSERT_TRUE(controller.armed()) << controller.status().toStdString();
  const QString first = controller.lastFilePath();
  EXPECT_EQ(controller.status(), "Recording FLAC: " + QFileInfo(first).fileName());
  const QString statusBefore = controller.status();
  controller.start();
  EXPECT_EQ(controller.status(), statusBefore);
  QTest::qWait(100);
  controller.stop();
  EXPECT_FALSE(controller.armed());
  EXPECT_EQ(controller.status(), "Recording saved: " + QFileInfo(first).fileName());
  EXPECT_TRUE(readJson(first + ".json")["ok"].toBool());
  controller.start();
  controller.stop();
  const QString second = controller.lastFilePath();
  EXPECT_NE(second, first);
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_TRUE(QFileInfo(second).fileName().contains(QRegularExpression(R"(^Kolo Recording \d{8}-\d{6}(-\d+)?\.flac$)")));
  EXPECT_EQ(controller.trackRows().size(), 5);
}

TEST_F(RecordingControllerTest, BundleRecordingIsCreatedFinalisedAndReadable) {
  const QString song = touch("song/Song.mp3", QByteArray(2048, 'm'));
  touch("song/Song.cdg", QByteArray(24 * 300, 0));
  touch("song/Song.lrc", "[00:01.00]la");
  touch("song/Other.lrc", "[00:01.00]no");
  controller.setCurrentKaraokeAssets(song, " ");
  controller.start();
  ASSERT_TRUE(controller.armed()) << controller.status().toStdString();
  const QString bundle = controller.lastFilePath();
  EXPECT_EQ(readJson(bundle + "/manifest.json")["status"].toString(), "recording");
  QTest::qWait(100);
  controller.stop();
  EXPECT_EQ(controller.status(), "Recording saved: " + QFileInfo(bundle).fileName());
  const QJsonObject manifest = readJson(bundle + "/manifest.json");
  EXPECT_EQ(manifest["status"].toString(), "saved");
  EXPECT_EQ(manifest["originalAssets"].toArray().size(), 3);
  EXPECT_TRUE(QFile::exists(bundle + "/capture/multitrack-dry.flac.json"));
  const recording::RecordingBundleCheck check = recording::checkRecordingBundle(bundle, recording::BundleReader::Vault);
  EXPECT_TRUE(check.ok) << check.error.toStdString();
}

TEST_F(RecordingControllerTest, AssetProblemsStopTheStartAndLeaveNothingBehind) {
  const QString song = touch("song/Song.mp3", "m");
  touch("song/Song.lrc", "a");
  touch("song/Song.LRC", "b");
  controller.setCurrentKaraokeAssets(song, "");
  controller.start();
  EXPECT_FALSE(controller.armed());
  EXPECT_EQ(controller.status(), "Recording bundle failed: Ambiguous recording companions for LRC");
  EXPECT_TRUE(QDir(dir.filePath("takes")).isEmpty());
  EXPECT_TRUE(recordingPlanError(8).isEmpty());
  EXPECT_TRUE(recordingPlanError(9).startsWith("9 tracks are planned"));
}

TEST_F(RecordingControllerTest, ADestinationThatIsAFileIsRefused) {
  const QString file = touch("not-a-folder", "x");
  controller.setDestinationFolder(file);
  for (const char* format : {"flac", "kolo-bundle"}) {
    controller.setDefaultFormat(format);
    controller.start();
    EXPECT_FALSE(controller.armed());
    EXPECT_EQ(controller.status(), "Could not create recording folder");
  }
  controller.openDestinationFolder();
  EXPECT_EQ(controller.status(), "Could not create recording folder");
}

TEST_F(RecordingControllerTest, PreviewAndIdleStop) {
  controller.openPreview();
  EXPECT_EQ(controller.status(), "No recording take exists yet");
  QSignalSpy changed(&controller, &KoloRecordingController::changed);
  controller.stop();
  EXPECT_EQ(changed.count(), 1);
  controller.showDialog();
  EXPECT_EQ(controller.status(), "Recording visible");
  controller.setDefaultFormat("flac");
  controller.start();
  controller.hideDialog();
  EXPECT_TRUE(controller.armed());
  controller.stop();
  QFile::remove(controller.lastFilePath());
  controller.openPreview();
  EXPECT_EQ(controller.status(), "No recording take exists yet");
}

TEST_F(RecordingControllerTest, DestroyedWhileRecordingLeavesTheBundleUnfinalised) {
  QString bundle;
  {
    KoloRecordingController recording;
    recording.setOpenFolderAfterStop(false);
    recording.setIncludeDeviceInputs(false);
    recording.setDestinationFolder(dir.filePath("gone"));
    recording.start();
    ASSERT_TRUE(recording.armed());
    bundle = recording.lastFilePath();
  }
  EXPECT_EQ(readJson(bundle + "/manifest.json")["status"].toString(), "recording");
}

}  // namespace
}  // namespace kolo::qtquick
