#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "recording_bundle/bundle_creation.h"
#include "recording_bundle/bundle_format.h"

namespace kolo::recording {
namespace {

QJsonObject readJson(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(file.readAll()).object();
}

class BundleCreationTest : public ::testing::Test {
 protected:
  QString touch(const QString& name, const QByteArray& bytes = "song") {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(BundleCreationTest, FreeNamesCountFromTwoAndReservingTakesTheNextOnAClash) {
  const QString dest = dir.path();
  EXPECT_EQ(QFileInfo(uniqueRecordingBundlePath(dest, " 20260101-010101 ")).fileName(), "Kolo Recording 20260101-010101.kolo");
  QDir(dest).mkdir("Kolo Recording 20260101-010101.kolo");
  touch("Kolo Recording 20260101-010101-2.kolo");
  EXPECT_EQ(QFileInfo(uniqueRecordingBundlePath(dest, "20260101-010101")).fileName(), "Kolo Recording 20260101-010101-3.kolo");
  const QString reserved = reserveRecordingBundleFolder(dest, "20260101-010101");
  EXPECT_EQ(QFileInfo(reserved).fileName(), "Kolo Recording 20260101-010101-3.kolo");
  EXPECT_TRUE(QFileInfo(reserved).isDir());
  EXPECT_EQ(QFileInfo(reserveRecordingBundleFolder(dest, "20260101-010101")).fileName(), "Kolo Recording 20260101-010101-4.kolo");
  EXPECT_TRUE(QFileInfo(uniqueRecordingBundlePath(dest, "   ")).fileName().startsWith("Kolo Recording 2"));
}

TEST_F(BundleCreationTest, CopyNamesAreSafeAndUniqueWithoutCase) {
  QSet<QString> used;
  EXPECT_EQ(bundleAssetFileName("/m/Song.MP3", "a:b/c\\d", used), "a_b_c_d.MP3");
  EXPECT_EQ(bundleAssetFileName("/m/x.mp3", "A_B_C_D", used), "A_B_C_D-2.mp3");
  EXPECT_EQ(bundleAssetFileName("/m/noext", "", used), "noext");
  EXPECT_EQ(bundleAssetFileName("/m/.mp3", "  ", used), "asset.mp3");
}

TEST_F(BundleCreationTest, CreatesTheLayoutCopiesAndTheRecordingManifest) {
  const QString song = touch("Song.mp3", QByteArray(5000, 's'));
  const QString bundle = dir.filePath("b.kolo");
  QDir().mkpath(bundle + "/original-media");
  touch("b.kolo/original-media/karaoke-audio-Song.mp3", "stale");
  qtquick::RecordingSource mic;
  mic.id = "mic";
  mic.label = "Mic";
  mic.kind = "deviceInput";
  mic.deviceInput = true;
  const RecordingBundleResult result =
      createRecordingBundle({bundle, {{"karaoke-audio-Song", "karaoke-audio", song}}, {mic}, 48000});
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  for (const char* folder : {"capture", "automation", "analysis", "exports"}) EXPECT_TRUE(QDir(bundle + "/" + folder).exists());
  EXPECT_TRUE(QDir(bundle + "/analysis").isEmpty());
  EXPECT_EQ(QFileInfo(bundle + "/original-media/karaoke-audio-Song.mp3").size(), 5000);
  EXPECT_TRUE(result.capturePath.endsWith("b.kolo/capture/multitrack-dry.flac"));
  const QJsonObject manifest = readJson(result.manifestPath);
  EXPECT_EQ(manifest["status"].toString(), "recording");
  EXPECT_FALSE(manifest.contains("finalizedAt"));
  EXPECT_EQ(manifest["originalAssets"][0]["bytes"].toInt(), 5000);
  EXPECT_EQ(manifest["originalAssets"][0]["bundlePath"].toString(), "original-media/karaoke-audio-Song.mp3");
  EXPECT_EQ(manifest["tracks"][0]["ordinal"].toInt(), 0);
  EXPECT_FALSE(manifest["tracks"][0]["captured"].toBool());
  EXPECT_EQ(manifest["capture"]["sampleRate"].toInt(), 48000);
  EXPECT_EQ(readJson(bundle + "/automation/effects.json"), recordingAutomationScaffold());
  QFile text(result.manifestPath);
  text.open(QIODevice::ReadOnly);
  EXPECT_TRUE(text.readAll().startsWith("{\n    \"automation\": {\n        \"effectsPath\""));
}

TEST_F(BundleCreationTest, ASourceGoneOrNotRegularFailsTheCreation) {
  const QString gone = dir.filePath("Gone.mp3");
  const RecordingBundleResult missing = createRecordingBundle({dir.filePath("g.kolo"), {{"id", "karaoke-audio", gone}}, {}, 48000});
  EXPECT_EQ(missing.error, "Recording source is no longer a regular file: Gone.mp3");
  EXPECT_TRUE(QDir(dir.filePath("g.kolo/capture")).exists());
  const QString target = touch("Real.mp3");
  QFile::link(target, dir.filePath("Link.mp3"));
  EXPECT_FALSE(createRecordingBundle({dir.filePath("l.kolo"), {{"id", "karaoke-audio", dir.filePath("Link.mp3")}}, {}, 48000}).ok);
  // A FIFO swapped in after the collection must not block the copy.
  const QString fifo = dir.filePath("Swapped.mp3");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_EQ(createRecordingBundle({dir.filePath("f.kolo"), {{"id", "karaoke-audio", fifo}}, {}, 48000}).error,
            "Recording source is no longer a regular file: Swapped.mp3");
  EXPECT_EQ(createRecordingBundle({"", {}, {}, 48000}).error, "Recording bundle path is empty");
  touch("file-in-the-way");
  EXPECT_EQ(createRecordingBundle({dir.filePath("file-in-the-way"), {}, {}, 48000}).error,
            "Could not create recording bundle folder: " + dir.filePath("file-in-the-way"));
}

TEST_F(BundleCreationTest, FinalisationSetsOnlyItsOwnKeys) {
  const QString bundle = dir.filePath("f.kolo");
  ASSERT_TRUE(createRecordingBundle({bundle, {}, {}, 48000}).ok);
  QJsonObject manifest = readJson(bundle + "/manifest.json");
  manifest["futureField"] = "kept";
  QJsonObject capture = manifest["capture"].toObject();
  capture["custom"] = 1;
  manifest["capture"] = capture;
  ASSERT_TRUE(writeJsonFileAtomically(bundle + "/manifest.json", manifest));
  const QVariantList tracks{QVariantMap{{"ordinal", 0}, {"id", "program-mix"}, {"captured", false}}};
  ASSERT_TRUE(finalizeRecordingBundle({bundle, bundle + "/capture/multitrack-dry.flac", tracks, 24000, 48000, 1, "", true}));
  const QJsonObject after = readJson(bundle + "/manifest.json");
  EXPECT_EQ(after["status"].toString(), "saved");
  EXPECT_EQ(after["futureField"].toString(), "kept");
  EXPECT_EQ(after["capture"]["custom"].toInt(), 1);
  EXPECT_TRUE(after["capture"]["note"].toString().startsWith("Device input tracks"));
  EXPECT_DOUBLE_EQ(after["capture"]["durationSeconds"].toDouble(), 0.5);
  EXPECT_EQ(after["error"].toString(), "");
  EXPECT_TRUE(after.contains("finalizedAt"));

  const QString bare = dir.filePath("bare.kolo");
  QDir().mkpath(bare);
  ASSERT_TRUE(finalizeRecordingBundle({bare, bare + "/capture/multitrack-dry.flac", {}, 100, 0, 1, "broke", false}));
  const QJsonObject written = readJson(bare + "/manifest.json");
  EXPECT_EQ(written.keys(), (QStringList{"capture", "error", "finalizedAt", "status", "tracks"}));
  EXPECT_EQ(written["status"].toString(), "failed");
  EXPECT_EQ(written["capture"]["durationSeconds"].toDouble(), 0.0);
  QString error;
  EXPECT_FALSE(finalizeRecordingBundle({"  ", "", {}, 0, 0, 0, "", true}, &error));
  EXPECT_EQ(error, "Recording bundle path is empty");
}

}  // namespace
}  // namespace kolo::recording
