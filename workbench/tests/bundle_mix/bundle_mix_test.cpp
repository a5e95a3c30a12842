// Mixing a bundle: the filter graph over hand-made track lists, then real
// renders of a small bundle, their refusals, and EQ staged in source time.
#include "bundle/bundle_mix.h"

#include "bundle/bundle_jobs.h"
#include "inspection/technical_properties.h"

#include "support/bundle_fixture.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace sonmill {
namespace {

BundleModel handMade() {
  BundleModel bundle;
  bundle.rootPath = "/b.kolo";
  bundle.sourceDuration = 65432;
  const struct {
    const char* path;
    int channel;
    bool available;
  } tracks[] = {{"original-media/song.mp3", -1, true}, {"capture/dry.flac", 0, true}, {"capture/dry.flac", 1, true},
                {"", 2, false}};
  for (const auto& t : tracks) {
    BundleTrack track;
    track.path = t.path;
    track.channel = t.channel;
    track.available = t.available;
    bundle.tracks << track;
  }
  return bundle;
}

BundleEditPlan planFor(const BundleModel& bundle) {
  BundleEditPlan plan;
  plan.spans = {{0, bundle.sourceDuration}};
  plan.mix = QList<TrackMix>(bundle.tracks.size());
  return plan;
}

const QString kTrackTail = "aresample=48000,aformat=sample_fmts=flt:channel_layouts=stereo,asetpts=PTS-STARTPTS";

TEST(BundleMixGraph, TracksOfOneFileShareASplitInput) {
  const BundleModel bundle = handMade();
  BundleEditPlan plan = planFor(bundle);
  plan.mix[1].gainDb = -3.5;
  plan.mix[2].gainDb = 0.00001;
  QStringList inputs;
  QString message;
  const QString graph = buildBundleMixGraph(bundle, plan, {}, inputs, message);
  EXPECT_EQ(inputs, (QStringList{"-protocol_whitelist", "file", "-i", "/b.kolo/capture/dry.flac",
                                 "-protocol_whitelist", "file", "-i", "/b.kolo/original-media/song.mp3"}));
  EXPECT_EQ(graph.split(';'),
            (QStringList{"[0:a:0]asplit=2[source1][source2]",
                         "[source1]pan=stereo|c0=c0|c1=c0," + kTrackTail + ",volume=-3.5dB,apad,atrim=duration=65.432[t1]",
                         "[source2]pan=stereo|c0=c1|c1=c1," + kTrackTail + ",volume=1e-05dB,apad,atrim=duration=65.432[t2]",
                         "[1:a:0]asplit=1[source0]",
                         "[source0]" + kTrackTail + ",volume=0dB,apad,atrim=duration=65.432[t0]",
                         "[t1][t2][t0]amix=inputs=3:normalize=0:duration=longest:dropout_transition=0[mix]",
                         "[mix]atrim=start=0.000:end=65.432,asetpts=PTS-STARTPTS[a0]",
                         "[a0]anull,volume=0.000000dB:precision=double[out]"}));
}

TEST(BundleMixGraph, AStagedTrackReadsRawFloatsWithoutPanning) {
  const BundleModel bundle = handMade();
  BundleEditPlan plan = planFor(bundle);
  plan.spans = {{0, 1000}, {2000, 3000}};
  plan.mix[0].mute = true;
  QStringList inputs;
  QString message;
  const QString graph = buildBundleMixGraph(bundle, plan, {{2, "/a/track-2.f32"}}, inputs, message);
  EXPECT_EQ(inputs, (QStringList{"-f", "f32le", "-ar", "48000", "-ac", "2", "-protocol_whitelist", "file", "-i",
                                 "/a/track-2.f32", "-protocol_whitelist", "file", "-i", "/b.kolo/capture/dry.flac"}))
      << "the stage path sorts first";
  EXPECT_TRUE(graph.contains("[0:a:0]asplit=1[source2];[source2]" + kTrackTail));
  EXPECT_TRUE(graph.contains("[1:a:0]asplit=1[source1];[source1]pan=stereo"));
  EXPECT_TRUE(graph.contains("[mix]asplit=2[s0][s1]")) << "the edit reads the mix";
  EXPECT_FALSE(graph.contains("[0:a:0]atrim"));
}

TEST(BundleMixGraph, WhoIsAudible) {
  const struct {
    const char* why;
    QList<std::pair<bool, bool>> muteSolo;  // per track
    QList<int> audible;
  } cases[] = {
      {"nothing set", {{false, false}, {false, false}, {false, false}, {false, false}}, {0, 1, 2}},
      {"all available muted", {{true, false}, {true, false}, {true, false}, {false, false}}, {}},
      {"solo on the missing track", {{false, false}, {false, false}, {false, false}, {false, true}}, {}},
      {"muted and soloed", {{false, false}, {true, true}, {false, false}, {false, false}}, {}},
      {"one solo", {{false, false}, {false, false}, {false, true}, {false, false}}, {2}},
  };
  const BundleModel bundle = handMade();
  for (const auto& c : cases) {
    BundleEditPlan plan = planFor(bundle);
    QList<int> audible;
    for (int n = 0; n < 4; ++n) {
      plan.mix[n].mute = c.muteSolo[n].first;
      plan.mix[n].solo = c.muteSolo[n].second;
    }
    for (int n = 0; n < 4; ++n)
      if (trackAudible(bundle, plan, n)) audible << n;
    EXPECT_EQ(audible, c.audible) << c.why;
    QStringList inputs;
    QString message;
    const bool built = !buildBundleMixGraph(bundle, plan, {}, inputs, message).isEmpty();
    EXPECT_EQ(built, !c.audible.isEmpty()) << c.why;
    EXPECT_EQ(message, built ? "" : "Unmute an available audio track.") << c.why;
  }
}

class BundleMix : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.make());
    result_ = fixture_.open();
    ASSERT_TRUE(result_.ok) << result_.message.toStdString();
    bundle_ = result_.bundle;
    plan_ = bundle_.plan;
  }

  QString out(const QString& name) { return outside_.filePath(name); }

  QStringList leftovers() {
    QStringList names;
    for (QDirIterator it(outside_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); it.hasNext();) {
      it.next();
      if (it.fileName().startsWith(".sonmill-")) names << it.fileName();
    }
    return names;
  }

  testing::BundleFixture fixture_;
  QTemporaryDir outside_;
  BundleResult result_;
  BundleModel bundle_;
  BundleEditPlan plan_;
};

TEST_F(BundleMix, RendersAVerifiedFloatMix) {
  plan_.spans = {{0, 300}, {600, 1000}};
  const AudioJobResult result = renderBundleMix(bundle_, plan_, out("mix.wav"), false, nullptr);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.outputPath, out("mix.wav"));
  EXPECT_EQ(result.durationMs, 700);
  EXPECT_NEAR(result.peak, 0.45, 0.03) << "440 and 880 Hz tones of 0.25 and a quiet original, not normalised";
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(BundleMix, RefusalsBeforeAnyProcess) {
  QTemporaryDir linkFolder;
  const QString intoBundle = linkFolder.filePath("in");
  ASSERT_TRUE(QFile::link(bundle_.rootPath + "/exports", intoBundle));
  ASSERT_TRUE(fixture_.write("../taken.wav", "x"));
  const QString taken = fixture_.folder.filePath("taken.wav");
  const struct {
    const char* why;
    QString output;
    QStringList warnings;
    bool allow;
    QString message;
  } cases[] = {
      {"inside the bundle", bundle_.rootPath + "/exports/mix.wav", {}, false, "Choose a new mix file outside the bundle."},
      {"the bundle folder itself", bundle_.rootPath + "/mix.wav", {}, false, "Choose a new mix file outside the bundle."},
      {"through a link into the bundle", intoBundle + "/mix.wav", {}, false, "Choose a new mix file outside the bundle."},
      {"an existing file", taken, {}, false, "Choose a new mix file outside the bundle."},
      {"a missing folder", out("none/mix.wav"), {}, false, "Choose a new mix file outside the bundle."},
      {"unapplied effects", out("a.wav"), {"Reverb on Mic 1 is not applied."}, false,
       "Review the unapplied effects and enable Preview without those effects first."},
  };
  for (const auto& c : cases) {
    BundleModel bundle = bundle_;
    bundle.warnings = c.warnings;
    EXPECT_EQ(renderBundleMix(bundle, plan_, c.output, c.allow, nullptr).message, c.message) << c.why;
  }
  EXPECT_FALSE(QFileInfo::exists(bundle_.rootPath + "/exports/mix.wav"));
  BundleModel bundle = bundle_;
  bundle.warnings = {"Reverb on Mic 1 is not applied."};
  EXPECT_TRUE(renderBundleMix(bundle, plan_, out("allowed.wav"), true, nullptr).ok);
  EXPECT_EQ(renderBundleMix(bundle_, plan_, out("c.wav"), false, std::make_shared<JobCancelFlag>(true)).message,
            "Bundle changed or render cancelled. Reopen it.");
}

TEST_F(BundleMix, ClippingIsRefusedAndNothingIsLeft) {
  plan_.mix[1].gainDb = 12;
  plan_.mix[2].gainDb = 12;
  const AudioJobResult result = renderBundleMix(bundle_, plan_, out("loud.wav"), false, nullptr);
  EXPECT_EQ(result.message, "Mix would clip. Lower track gains or EQ boosts before playback/export.");
  EXPECT_FALSE(QFileInfo::exists(out("loud.wav")));
  EXPECT_TRUE(leftovers().isEmpty());
}

QByteArray stage(const BundleModel& bundle, int track, const TrackMix& mix, const QString& path) {
  QString message;
  EXPECT_TRUE(stageTrackEq(bundle, bundle.tracks[track], mix, path, nullptr, message)) << message.toStdString();
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(BundleMix, EqTakesEffectAtItsSourceFrame) {
  TrackMix flat;
  TrackMix boosted;
  boosted.eqPoints = {{500, QList<double>(15, 3.0)}};
  const QByteArray plain = stage(bundle_, 1, flat, out("flat.f32"));
  const QByteArray eq = stage(bundle_, 1, boosted, out("eq.f32"));
  ASSERT_EQ(plain.size(), 48000 * 8) << "one second of stereo floats";
  ASSERT_EQ(eq.size(), plain.size());
  const qsizetype switchAt = 24000 * 8;
  EXPECT_EQ(eq.left(switchAt), plain.left(switchAt)) << "flat before the point at 500 ms";
  EXPECT_NE(eq.mid(switchAt, 8 * 48), plain.mid(switchAt, 8 * 48)) << "the point applies from frame 24000 on";
  QString message;
  EXPECT_FALSE(stageTrackEq(bundle_, bundle_.tracks[1], flat, out("flat.f32"), nullptr, message));
  EXPECT_EQ(message, "Cannot stage EQ audio.") << "a stage file is always new";

  plan_.mix[1].eqPoints = boosted.eqPoints;
  const AudioJobResult result = renderBundleMix(bundle_, plan_, out("eq.wav"), false, nullptr);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(leftovers().isEmpty()) << "the staging folder goes";
}

TEST_F(BundleMix, FfmpegFailures) {
  {
    testing::ToolPath tools;
    tools.script("ffmpeg", "printf 'bad graph' >&2\nexit 1\n");
    EXPECT_EQ(renderBundleMix(bundle_, plan_, out("a.wav"), false, nullptr).message, "Bundle mix failed: bad graph");
  }
  {
    testing::ToolPath tools;
    tools.script("ffmpeg", "printf '\\000\\000\\300\\177\\000\\000\\300\\177'\n");
    plan_.mix[1].eqPoints = {{0, QList<double>(15, 3.0)}};
    EXPECT_EQ(renderBundleMix(bundle_, plan_, out("b.wav"), false, nullptr).message, "Non-finite EQ source.");
  }
  {
    testing::ToolPath tools;
    tools.script("ffmpeg", "printf '\\000\\000\\000\\000\\000'\n");
    EXPECT_EQ(renderBundleMix(bundle_, plan_, out("c.wav"), false, nullptr).message, "Cannot decode the EQ track.")
        << "a partial frame";
  }
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(BundleMix, ExportEncodesByTheLowerCaseSuffix) {
  const AudioJobResult result = exportBundleMix(bundle_, plan_, out("Take.FLAC"), false, nullptr);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.outputPath, out("Take.FLAC"));
  EXPECT_EQ(inspectTechnicalProperties(result.outputPath, nullptr).value("codec"), "flac");
  EXPECT_TRUE(leftovers().isEmpty());
  EXPECT_EQ(exportBundleMix(bundle_, plan_, out("Take.FLAC"), false, nullptr).message,
            "Choose a new mix file outside the bundle.");
  EXPECT_EQ(exportBundleMix(bundle_, plan_, bundle_.rootPath + "/exports/a.wav", false, nullptr).message,
            "Choose a new mix file outside the bundle.");
}

TEST_F(BundleMix, AnalysesOfALaneAndOfTheMix) {
  BundleAnalysisRequest lane{.mix = false, .track = 2, .start = 0, .end = 1000, .allowUnsupported = false, .spectrum = false};
  const AudioJobResult measured = analyzeBundleSelection(bundle_, plan_, lane, nullptr);
  ASSERT_TRUE(measured.ok) << measured.message.toStdString();
  EXPECT_NEAR(measured.peak, 0.25, 0.01) << "channel 1 of the capture alone";
  BundleModel warned = bundle_;
  warned.warnings = {"Reverb on Mic 1 is not applied."};
  BundleAnalysisRequest mix = lane;
  mix.mix = true;
  EXPECT_EQ(analyzeBundleSelection(warned, plan_, mix, nullptr).message,
            "Review the unapplied effects and enable Preview without those effects first.");
  EXPECT_EQ(analyzeBundleSelection(bundle_, plan_, mix, std::make_shared<JobCancelFlag>(true)).message,
            "Bundle changed or analysis cancelled.");
}

}  // namespace
}  // namespace sonmill
