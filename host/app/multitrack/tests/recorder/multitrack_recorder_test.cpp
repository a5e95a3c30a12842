#include <FLAC/metadata.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "multitrack/multitrack_recorder.h"

namespace kolo::qtquick {
namespace {

QJsonObject readJson(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(file.readAll()).object();
}

QList<RecordingSource> appSources(int count) {
  QList<RecordingSource> sources = recordingSourceList(false, true);
  while (sources.size() < count) sources.append(sources.first());
  return sources.mid(0, count);
}

class RecorderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  KoloMultitrackRecorder recorder;
  QSignalSpy stopped{&recorder, &KoloMultitrackRecorder::stopped};
};

TEST(RecordingSources, AppSourcesFollowInTheirOrderAndNothingPlansNothing) {
  EXPECT_TRUE(recordingSourceList(false, false).isEmpty());
  const QList<RecordingSource> apps = recordingSourceList(false, true);
  ASSERT_EQ(apps.size(), 5);
  EXPECT_EQ(apps[0].id, "karaoke-main");
  EXPECT_EQ(apps[4].label, "Program mix");
  EXPECT_FALSE(apps[3].deviceInput);
  const RecordingSource unnamed = deviceRecordingSource(QAudioDevice(), 0);
  EXPECT_EQ(unnamed.id, "device-0");
  EXPECT_EQ(unnamed.label, "Audio input 1");
}

TEST_F(RecorderTest, WavTakeIsCutAtTheFrameLimitAndItsSizesPatched) {
  const QString path = dir.filePath("take.wav");
  ASSERT_TRUE(recorder.start({path, "wav-pcm", appSources(2), 48000, 9600}));
  QTest::qWait(300);
  recorder.stop();
  ASSERT_EQ(stopped.count(), 1);
  EXPECT_TRUE(stopped[0][1].toBool());
  EXPECT_EQ(recorder.framesWritten(), 9600);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_EQ(bytes.size(), 44 + 2 * 9600 * 2);
  const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
  EXPECT_EQ(qFromLittleEndian<quint32>(raw + 40), 2u * 9600 * 2);
  EXPECT_EQ(qFromLittleEndian<quint32>(raw + 4), 2u * 9600 * 2 + 36);
  const QJsonObject manifest = readJson(path + ".json");
  EXPECT_EQ(manifest["format"].toString(), "wav-pcm");
  EXPECT_EQ(manifest["framesWritten"].toInt(), 9600);
  EXPECT_DOUBLE_EQ(manifest["durationSeconds"].toDouble(), 0.2);
  EXPECT_TRUE(manifest["ok"].toBool());
  EXPECT_EQ(manifest["tracks"].toArray().size(), 2);
}

TEST_F(RecorderTest, EmptyWavTakeStillGetsItsHeaderPatched) {
  const QString path = dir.filePath("empty.wav");
  ASSERT_TRUE(recorder.start({path, "wav-pcm", {}, 48000, 1}));
  recorder.stop();
  EXPECT_EQ(recorder.trackRows().size(), 1);
  EXPECT_EQ(recorder.trackRows()[0].toMap()["id"].toString(), "program-mix");
  EXPECT_LE(recorder.framesWritten(), 1);
}

TEST_F(RecorderTest, FlacTakeHasOneChannelPerTrackAtTheClampedRate) {
  struct Case {
    int tracks;
    int rate;
    QString format;
    bool starts;
    unsigned channels;
    unsigned expectedRate;
  };
  const std::vector<Case> cases{
      {5, 48000, "flac", true, 5, 48000},     {8, 4000, "WAV-PCM", true, 8, 8000},
      {1, 500000, "flac", true, 1, 192000},   {9, 48000, "flac", false, 0, 0},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("take-%1.flac").arg(c.tracks));
    QFile existing(path);
    existing.open(QIODevice::WriteOnly);
    existing.write("old take");
    existing.close();
    ASSERT_EQ(recorder.start({path, c.format, appSources(c.tracks), c.rate, c.expectedRate / 10}), c.starts);
    if (!c.starts) {
      EXPECT_EQ(recorder.errorString(),
                "Could not open FLAC recording file: FLAC__STREAM_ENCODER_INIT_STATUS_INVALID_NUMBER_OF_CHANNELS");
      continue;
    }
    recorder.stop();
    EXPECT_EQ(recorder.sampleRate(), static_cast<int>(c.expectedRate));
    FLAC__StreamMetadata info{};
    ASSERT_TRUE(FLAC__metadata_get_streaminfo(QFile::encodeName(path).constData(), &info)) << c.tracks;
    EXPECT_EQ(info.data.stream_info.channels, c.channels);
    EXPECT_EQ(info.data.stream_info.sample_rate, c.expectedRate);
    EXPECT_EQ(info.data.stream_info.total_samples, c.expectedRate / 10);
  }
}

TEST_F(RecorderTest, StartingAgainStopsTheRunningTakeFirst) {
  ASSERT_TRUE(recorder.start({dir.filePath("a.flac"), "flac", appSources(1), 48000, 0}));
  ASSERT_TRUE(recorder.start({dir.filePath("b.flac"), "flac", appSources(2), 48000, 0}));
  ASSERT_EQ(stopped.count(), 1);
  EXPECT_TRUE(stopped[0][0].toString().endsWith("a.flac"));
  EXPECT_TRUE(QFile::exists(dir.filePath("a.flac.json")));
  recorder.stop();
  EXPECT_EQ(recorder.trackRows().size(), 2);
  EXPECT_FALSE(recorder.start({"", "flac", {}, 48000, 0}));
  EXPECT_EQ(recorder.errorString(), "Recording output path is empty");
}

TEST_F(RecorderTest, DestroyedWhileRunningWritesNoManifest) {
  const QString path = dir.filePath("dropped.flac");
  {
    KoloMultitrackRecorder running;
    ASSERT_TRUE(running.start({path, "flac", appSources(1), 48000, 0}));
  }
  EXPECT_FALSE(QFile::exists(path + ".json"));
}

}  // namespace
}  // namespace kolo::qtquick
