#include "audio/audio_output_options.h"
#include "audio/equalizer_profile.h"
#include "audio/vocal_effects.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QVariantMap rowAt(const AudioOutputOptions& options, int i) { return options.rows.at(i).toMap(); }

TEST(AudioOutputOptions, RowsForDevicesTheDefaultAndAMissingChoice) {
  const AudioOutputDescriptor speakers{"alsa.speakers", "Speakers", 8000, 48000, 1, 2};
  const AudioOutputDescriptor unnamed{"usb.1", "", 44100, 96000, 2, 8};
  const AudioOutputOptions chosen = buildAudioOutputOptions(QStringLiteral("  usb.1 "), {speakers, unnamed}, speakers);
  EXPECT_EQ(chosen.id, QStringLiteral("usb.1"));
  EXPECT_EQ(chosen.name, QStringLiteral("Audio Output"));
  ASSERT_EQ(chosen.rows.size(), 3);
  EXPECT_EQ(rowAt(chosen, 0).value("detail").toString(), QStringLiteral("Current: Speakers"));
  EXPECT_FALSE(rowAt(chosen, 0).value("selected").toBool());
  EXPECT_EQ(rowAt(chosen, 1).value("detail").toString(), QStringLiteral("8000-48000 Hz, 1-2 channels; OS default"));
  EXPECT_TRUE(rowAt(chosen, 1).value("default").toBool());
  EXPECT_EQ(rowAt(chosen, 2).value("detail").toString(), QStringLiteral("44100-96000 Hz, 2-8 channels"));
  EXPECT_TRUE(rowAt(chosen, 2).value("selected").toBool());

  const AudioOutputOptions unplugged = buildAudioOutputOptions(QStringLiteral("usb.1"), {speakers}, speakers);
  ASSERT_EQ(unplugged.rows.size(), 3);
  EXPECT_EQ(rowAt(unplugged, 2).value("title").toString(), QStringLiteral("Saved output unavailable"));
  EXPECT_EQ(rowAt(unplugged, 2).value("id").toString(), QStringLiteral("usb.1"));
  EXPECT_FALSE(rowAt(unplugged, 2).value("connected").toBool());
  EXPECT_EQ(unplugged.name, QStringLiteral("Saved output unavailable"));

  const AudioOutputOptions none = buildAudioOutputOptions(QString(), {}, std::nullopt);
  ASSERT_EQ(none.rows.size(), 1);
  EXPECT_EQ(rowAt(none, 0).value("detail").toString(), QStringLiteral("No default output detected"));
  EXPECT_FALSE(rowAt(none, 0).value("connected").toBool());
  EXPECT_TRUE(rowAt(none, 0).value("selected").toBool());
  EXPECT_EQ(none.name, QStringLiteral("System Default"));
}

TEST(AudioOutputOptions, ChangeMessages) {
  const struct {
    QString current, requested, name;
    bool changed;
    QString message;
  } cases[] = {
      {"usb.1", " usb.1  ", "USB", false, "Audio output set to USB"},
      {"", "usb.1", "USB", true, "Audio output set to USB"},
      {"usb.1", "  ", "System Default", true, "Audio output follows System Default"},
  };
  for (const auto& c : cases) {
    const AudioOutputChange change = audioOutputChangeMessage(c.current, c.requested, c.name);
    EXPECT_EQ(change.changed, c.changed) << c.requested.toStdString();
    EXPECT_EQ(change.message, c.message);
    EXPECT_EQ(change.id, c.requested.trimmed());
  }
}

TEST(EqualizerProfile, WriteThenReadAndDamagedFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("singers/default.json");
  ASSERT_TRUE(writeEqualizerProfile(path, {1.5, 20, -30}, QStringLiteral("singerDefault")));
  const auto read = readEqualizerProfile(path);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 15);
  EXPECT_EQ(read->at(0), 1.5);
  EXPECT_EQ(read->at(1), 12);
  EXPECT_EQ(read->at(2), -12);
  EXPECT_EQ(read->at(14), 0);
  const QByteArray written = [&] {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  EXPECT_TRUE(written.contains("\"kind\": \"singerDefault\""));
  EXPECT_TRUE(written.contains("\"version\": 1"));

  const QByteArray fifteenStrings = R"({"gains": ["a","b","c","d","e","f","g","h","i","j","k","l","m","n","3"]})";
  const struct {
    const char* name;
    QByteArray content;
    bool readable;
  } files[] = {
      {"array document", "[1,2,3]", false},
      {"14 gains", R"({"gains": [1,2,3,4,5,6,7,8,9,10,11,12,1,2]})", false},
      {"strings read as 0", fifteenStrings, true},
      {"1 MiB", "{\"gains\": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0], \"pad\": \"" + QByteArray(1 << 20, 'x') + "\"}", false},
      {"not JSON", "gains", false},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const QString file = dir.filePath("profile.json");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(f.content);
    out.close();
    const auto gains = readEqualizerProfile(file);
    EXPECT_EQ(gains.has_value(), f.readable);
    if (gains) {
      EXPECT_EQ(gains->at(0), 0.0);
    }
  }
  EXPECT_FALSE(readEqualizerProfile(dir.filePath("missing.json")));
}

TEST(EqualizerProfile, StatusNamesTheBandWithOneDecimal) {
  EXPECT_EQ(equalizerBandStatus(2, -2.5), QStringLiteral("Equalizer band 3 set to -2.5 dB"));
  EXPECT_EQ(equalizerBandStatus(0, 12), QStringLiteral("Equalizer band 1 set to 12.0 dB"));
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", "  /srv/kolo-data ");
  EXPECT_EQ(defaultSingerEqualizerProfilePath(), QStringLiteral("/srv/kolo-data/equalizer/singers/default.json"));
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

TEST(VocalEffects, TapTempo) {
  QList<int64_t> taps;
  EXPECT_FALSE(registerTempoTap(taps, 1000, 0.1).valid);
  const TapTempo tempo = registerTempoTap(taps, 1500, 0.1);
  EXPECT_TRUE(tempo.valid);
  EXPECT_DOUBLE_EQ(tempo.bpm, 120);
  EXPECT_DOUBLE_EQ(tempo.intervalMs, 500);
  EXPECT_DOUBLE_EQ(tempo.chorusRateHz, 2);
  EXPECT_DOUBLE_EQ(tempo.confidence, 1.0);

  QList<int64_t> slow;  // each tap 2.6 s after the last starts again
  registerTempoTap(slow, 1000, 0);
  EXPECT_FALSE(registerTempoTap(slow, 3600, 0).valid);
  EXPECT_EQ(slow.size(), 1);

  QList<int64_t> fast;
  registerTempoTap(fast, 1000, 0);
  const TapTempo tooFast = registerTempoTap(fast, 1150, 0.2);
  EXPECT_FALSE(tooFast.valid);
  EXPECT_DOUBLE_EQ(tooFast.confidence, 0.35);

  QList<int64_t> many;
  for (int i = 0; i < 12; ++i) registerTempoTap(many, 1000 + i * 250, 0);
  EXPECT_EQ(many.size(), 8);
  EXPECT_DOUBLE_EQ(registerTempoTap(many, 1000 + 12 * 250, 0).chorusRateHz, 4);  // above the chain's 3 Hz
}

TEST(VocalEffects, PatternAndBoostMixes) {
  EffectMixInput in;
  in.settings = {0.25, 0.1, 0.19};
  EffectMixes plain = effectiveEffectMixes(in, 5000);
  EXPECT_DOUBLE_EQ(plain.echo, 0.28);
  EXPECT_DOUBLE_EQ(plain.reverb, 0.13);
  EXPECT_DOUBLE_EQ(plain.chorus, 0.2);

  in.settings = {0.2, 0.2, 0.2};
  in.patternEffect = 0;
  in.patternOffsets = {0, 500, 1000};
  in.patternStartMs = 10000;
  in.cycleMs = 4000;
  const struct {
    int64_t at;
    double echo;
  } times[] = {{10000, 0.26}, {10110, 0.26}, {10111, 0.0}, {10500, 0.26}, {10750, 0.0},
               {13900, 0.26}, {14500, 0.26}, {12000, 0.0}};
  for (const auto& t : times) {
    const EffectMixes mixes = effectiveEffectMixes(in, t.at);
    EXPECT_NEAR(mixes.echo, t.echo, 1e-12) << t.at;
    EXPECT_NEAR(mixes.reverb, 0.22, 1e-12);
    EXPECT_NEAR(mixes.chorus, 0.2, 1e-12);
  }

  EffectMixInput beat;
  beat.settings = {0.2, 0, 0};
  beat.beatBpm = 120;
  beat.beatConfidence = 0.5;
  beat.beatAnchorMs = 1000;
  EXPECT_NEAR(effectiveEffectMixes(beat, 1000).echo, 0.26, 1e-12);
  EXPECT_NEAR(effectiveEffectMixes(beat, 1250).echo, 0.26 * 0.6, 1e-12);
  beat.beatConfidence = 0.2;
  EXPECT_NEAR(effectiveEffectMixes(beat, 1250).echo, 0.26, 1e-12);
}

TEST(VocalEffects, NamesValuesAndBeats) {
  EXPECT_EQ(effectIndex(QStringLiteral("Echo")), 0);
  EXPECT_EQ(effectIndex(QStringLiteral("CHORUS")), 2);
  EXPECT_EQ(effectIndex(QStringLiteral("delay")), -1);
  EXPECT_FALSE(effectValueChanged(0.28, 0.28));
  EXPECT_TRUE(effectValueChanged(0.28, 0.2800001));
  EXPECT_EQ(beatBpmFromInterval(1000), 120.0);
  EXPECT_EQ(beatBpmFromInterval(320), 93.75);
  EXPECT_FALSE(beatBpmFromInterval(250));
  EXPECT_FALSE(estimateBeatTempo({120}, 0));
  const auto steady = estimateBeatTempo({120, 121, 119}, 0);
  ASSERT_TRUE(steady);
  EXPECT_DOUBLE_EQ(steady->bpm, 120);
  EXPECT_NEAR(steady->confidence, 0.75 * (1 - (2.0 / 3) / 18) + 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(estimateBeatTempo({100, 100}, 120)->bpm, 0.35 * 100 + 0.65 * 120);

  OnsetState state;
  double level = 0;
  const QList<double> quiet(15, 0.05);
  QList<double> loud(15, 0.05);
  for (int i = 3; i <= 11; ++i) loud[i] = 0.6;
  int onsets = 0;
  int64_t anchor = 0;
  for (int step = 0; step < 80; ++step) {  // quiet, then a loud update every 500 ms
    const int64_t now = 1000 + step * 50;
    const double energy = beatEnergy(step >= 30 && step % 10 == 0 ? loud : quiet, 0.1, level);
    if (detectBeatOnset(state, energy, now, anchor)) {
      ++onsets;
      anchor = now;
    }
  }
  EXPECT_EQ(onsets, 5);
  EXPECT_GT(level, 0.0);
}

}  // namespace
}  // namespace kolo::qtquick
