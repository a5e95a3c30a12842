// Waveform, analysis, normalisation and render through the real ffmpeg, and
// through stand-in ffmpeg scripts for the failures a real run rarely shows.
#include "editor/audio_pipelines.h"

#include "inspection/technical_properties.h"
#include "support/audio_fixtures.h"
#include "json/json.h"
#include "worker/sha256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace sonmill {
namespace {

const double kPeak = 0.125 / std::sqrt(2.0);

class AudioPipelines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    savedPath_ = qgetenv("PATH");
    // Two seconds of a 1 kHz tone, stereo at 48 kHz: 1/8 of full scale spread
    // over two channels, so each peaks at 0.125 / sqrt(2).
    source_.path = folder_.filePath("source.wav");
    QProcess ffmpeg;
    ffmpeg.start("/usr/bin/ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                     "sine=frequency=1000:duration=2:sample_rate=48000", "-ac", "2", source_.path});
    ASSERT_TRUE(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    source_.identity = identityOf(source_.path);
    source_.technical = inspectTechnicalProperties(source_.path, nullptr);
    ASSERT_EQ(source_.technical.value("channels").toInt(), 2);
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  static QByteArray identityOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Sha256::hash(file.readAll()) : QByteArray();
  }

  // ffmpeg on PATH becomes `script` (run by sh); ffprobe stays the real one.
  void useFfmpegScript(const QString& script) {
    const QString bin = folder_.filePath("bin");
    QDir().mkpath(bin);
    QFile file(bin + "/ffmpeg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#!/bin/sh\nPATH=/usr/bin:/bin\n" + script + "\n").toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::link("/usr/bin/ffprobe", bin + "/ffprobe");
    qputenv("PATH", bin.toLocal8Bit());
  }

  QStringList leftovers() const { return QDir(folder_.path()).entryList({".sonmill-audio-*"}, QDir::Hidden | QDir::Files); }

  QTemporaryDir folder_;
  QByteArray savedPath_;
  FileSnapshot source_;
  const QList<EditSpan> whole_{{0, 2000}};
};

TEST_F(AudioPipelines, SourceIdentity) {
  EXPECT_TRUE(sourceUnchanged(source_.path, source_.identity, nullptr));
  auto cancel = std::make_shared<JobCancelFlag>(true);
  EXPECT_FALSE(sourceUnchanged(source_.path, source_.identity, cancel));
  const QString link = folder_.filePath("link.wav");
  ASSERT_TRUE(QFile::link(source_.path, link));
  EXPECT_FALSE(sourceUnchanged(link, source_.identity, nullptr)) << "a link is refused";
  QFile file(source_.path);
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("x");
  file.close();
  EXPECT_FALSE(sourceUnchanged(source_.path, source_.identity, nullptr));
}

TEST_F(AudioPipelines, WaveformOfTheWholeFileAndOfOneChannel) {
  const AudioJobResult all = buildWaveform(source_.path, source_.identity, nullptr, -1);
  ASSERT_TRUE(all.ok) << all.message.toStdString();
  EXPECT_EQ(all.durationMs, 2000);
  ASSERT_EQ(all.peaks.size(), 2048);
  EXPECT_NEAR(all.peaks[1000].toFloat(), kPeak, 0.005);
  const AudioJobResult left = buildWaveform(source_.path, source_.identity, nullptr, 0);
  ASSERT_TRUE(left.ok) << left.message.toStdString();
  EXPECT_EQ(left.peaks.size(), 2048);

  const struct {
    QByteArray identity;
    int channel;
    QString message;
  } refused[] = {
      {source_.identity, 32, "Invalid waveform channel."},
      {QByteArray(32, '\0'), 0, "Source changed or waveform cancelled. Reopen the file."},
  };
  for (const auto& r : refused) {
    const AudioJobResult result = buildWaveform(source_.path, r.identity, nullptr, r.channel);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, r.message);
    EXPECT_TRUE(result.peaks.isEmpty());
  }
}

TEST_F(AudioPipelines, WaveformStandInRuns) {
  const struct {
    const char* script;
    QString message;
  } runs[] = {
      {"printf 'abc'", "Could not decode a waveform for this file."},
      {"exit 1", "Could not decode a waveform for this file."},
      {"head -c 9000 /dev/zero >&2; sleep 5", "Waveform cancelled or exceeded the 12-hour/3-minute decoding bounds."},
  };
  for (const auto& r : runs) {
    useFfmpegScript(r.script);
    const AudioJobResult result = buildWaveform(source_.path, source_.identity, nullptr, -1);
    EXPECT_FALSE(result.ok) << r.script;
    EXPECT_EQ(result.message, r.message) << r.script;
  }
  // 8000 frames of 0.5 in 125 buckets of 64 frames.
  useFfmpegScript("i=0; while [ $i -lt 16000 ]; do printf '\\000\\000\\000\\077'; i=$((i+1)); done");
  const AudioJobResult eight = buildWaveform(source_.path, source_.identity, nullptr, -1);
  ASSERT_TRUE(eight.ok) << eight.message.toStdString();
  EXPECT_EQ(eight.durationMs, 1000);
  EXPECT_EQ(eight.peaks.size(), 2048);
  EXPECT_FLOAT_EQ(eight.peaks[2047].toFloat(), 0.5F);
}

TEST_F(AudioPipelines, SelectionAnalysisAndNormalisation) {
  const AudioJobResult all = analyzeAudioSelection(source_, whole_, {}, nullptr, 0, -1, -1, true);
  ASSERT_TRUE(all.ok) << all.message.toStdString();
  EXPECT_NEAR(all.peak, kPeak, 0.005);
  EXPECT_EQ(all.sampleRate, 48000);
  ASSERT_EQ(all.channels.size(), 2);
  EXPECT_EQ(all.channels[1].toMap()["channel"].toInt(), 2);
  EXPECT_NEAR(all.channels[0].toMap()["rms"].toDouble(), kPeak / std::sqrt(2.0), 0.005);
  EXPECT_EQ(all.channels[0].toMap()["samples"].toLongLong(), 96000);
  EXPECT_NEAR(all.spectrum["dominantHz"].toDouble(), 1000, 23.4375);

  const AudioJobResult second = analyzeAudioSelection(source_, whole_, {}, nullptr, 500, 1000, 1, false);
  ASSERT_TRUE(second.ok) << second.message.toStdString();
  ASSERT_EQ(second.channels.size(), 1);
  EXPECT_EQ(second.channels[0].toMap()["channel"].toInt(), 2) << "channel index 1 is channel 2";
  EXPECT_EQ(second.channels[0].toMap()["samples"].toLongLong(), 24000);
  EXPECT_TRUE(second.spectrum.isEmpty());

  const QString range = "Unsupported channel/rate or invalid analysis range.";
  const struct {
    qint64 start, end;
    int channel;
  } refused[] = {{0, -1, 2}, {0, 2001, -1}, {700, 700, -1}, {-1, 100, -1}};
  for (const auto& r : refused) {
    EXPECT_EQ(analyzeAudioSelection(source_, whole_, {}, nullptr, r.start, r.end, r.channel, false).message, range)
        << r.start << " " << r.end << " " << r.channel;
  }
  EXPECT_EQ(analyzeAudioSelection(source_, {}, {}, nullptr, 0, -1, -1, false).message,
            "Invalid processing plan or FFmpeg unavailable.");

  const AudioJobResult normal = peakNormalize(source_, whole_, {6, 0, 0}, nullptr, -0.1);
  ASSERT_TRUE(normal.ok) << normal.message.toStdString();
  EXPECT_NEAR(normal.gainDb, -0.1 - 20 * std::log10(normal.peak), 1e-9);
  EXPECT_NEAR(normal.peak, kPeak, 0.005) << "measured at 0 dB whatever the gain was";
  EXPECT_EQ(peakNormalize(source_, whole_, {}, nullptr, 0).message,
            QString::fromUtf8("Choose a peak target from \u221224 to \u22120.1 dBFS."));
}

TEST_F(AudioPipelines, AnalysisStandInRuns) {
  const struct {
    const char* script;
    QString message;
  } runs[] = {
      {"printf '\\000\\000\\300\\177'", "Non-finite decoded audio. Processing refused."},
      {"printf '\\000\\000\\000\\000\\000\\000'", "Could not measure decoded audio."},
      {"printf '\\000\\000\\000\\000'", "Incomplete decoded channel frame."},
  };
  for (const auto& r : runs) {
    useFfmpegScript(r.script);
    const AudioJobResult result = analyzeAudioSelection(source_, whole_, {}, nullptr, 0, -1, -1, false);
    EXPECT_EQ(result.message, r.message) << r.script;
  }
}

TEST_F(AudioPipelines, RenderPublishesANewFileOnly) {
  const QString out = folder_.filePath("Edit.FLAC");
  const AudioJobResult done = renderAudio(source_, {{"title", "Cut"}, {"year", "2026"}, {"mood", "x"}},
                                          {{0, 500}, {1500, 2000}}, {-3, 100, 100}, out, nullptr);
  ASSERT_TRUE(done.ok) << done.message.toStdString();
  EXPECT_EQ(done.outputPath, QFileInfo(out).absoluteFilePath());
  EXPECT_NEAR(static_cast<double>(done.durationMs), 1000, 5);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "not left owner-only";
  EXPECT_TRUE(leftovers().isEmpty());
  EXPECT_EQ(identityOf(source_.path), source_.identity) << "the source is never written";

  const QString protectedText = "Choose a new filename in an existing folder. Originals and existing files are protected.";
  const struct {
    QString destination;
    QString message;
  } refused[] = {
      {out, protectedText},
      {source_.path, protectedText},
      {folder_.filePath("missing/x.wav"), protectedText},
      {folder_.filePath("song.ogg"), "Export with a .wav, .flac or .mp3 extension."},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(renderAudio(source_, {}, whole_, {}, r.destination, nullptr).message, r.message) << r.destination.toStdString();
  }
  EXPECT_EQ(renderAudio(source_, {}, whole_, {24, 0, 0}, folder_.filePath("loud.wav"), nullptr).message,
            "Export would clip. Lower Gain or use Peak Normalize. Original preserved.");
  EXPECT_FALSE(QFileInfo::exists(folder_.filePath("loud.wav")));
}

TEST_F(AudioPipelines, RenderRefusesAChangedSourceAndAnIntruder) {
  // The stand-in acts only on the render run, then hands over to the real ffmpeg.
  const QString intruder = folder_.filePath("taken.wav");
  useFfmpegScript(QStringLiteral("case \"$*\" in *' -y '*) %1 ;; esac\nexec /usr/bin/ffmpeg \"$@\"")
                      .arg("printf x >> '" + source_.path + "'"));
  EXPECT_EQ(renderAudio(source_, {}, whole_, {}, folder_.filePath("a.wav"), nullptr).message,
            "The source changed before publication. Export cancelled.");
  EXPECT_FALSE(QFileInfo::exists(folder_.filePath("a.wav")));

  source_.identity = identityOf(source_.path);
  useFfmpegScript(QStringLiteral("case \"$*\" in *' -y '*) printf intruder > '%1' ;; esac\nexec /usr/bin/ffmpeg \"$@\"")
                      .arg(intruder));
  EXPECT_EQ(renderAudio(source_, {}, whole_, {}, intruder, nullptr).message,
            "Cannot publish the export without overwriting an existing file.");
  QFile kept(intruder);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "intruder");
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(AudioPipelines, TheCheckDriverPrintsTheResult) {
  const auto runDriver = [](const QStringList& arguments) {
    QProcess driver;
    driver.start(QStringLiteral(SONMILL_AUDIO_CHECK), arguments);
    EXPECT_TRUE(driver.waitForFinished(60000));
    return std::make_pair(driver.exitCode(), kolo::json::Value::parse(driver.readAllStandardOutput().toStdString(), nullptr, false));
  };
  const auto [analysed, analysis] = runDriver({"analyze", source_.path, "--spans", "0-500,1500-2000", "--gain", "-6"});
  EXPECT_EQ(analysed, 0);
  EXPECT_TRUE(analysis["ok"].get<bool>());
  EXPECT_NEAR(analysis["peak"].get<double>(), kPeak / 2, 0.005);
  EXPECT_EQ(analysis["channels"].size(), 2u);

  const QString out = folder_.filePath("driver.wav");
  const auto [rendered, render] = runDriver({"export", source_.path, out, "--fade-out", "500"});
  EXPECT_EQ(rendered, 0);
  EXPECT_EQ(render["outputPath"].get<std::string>(), out.toStdString());
  const auto [refused, again] = runDriver({"export", source_.path, out});
  EXPECT_EQ(refused, 1);
  EXPECT_FALSE(again["ok"].get<bool>());
  EXPECT_EQ(runDriver({"export", source_.path, "--gain"}).first, 2) << "usage";
}

}  // namespace
}  // namespace sonmill
