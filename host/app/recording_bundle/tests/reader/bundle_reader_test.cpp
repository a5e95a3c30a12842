#include <FLAC/stream_encoder.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "recording_bundle/bundle_format.h"
#include "recording_bundle/bundle_reader.h"

namespace kolo::recording {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void writeFlac(const QString& path, unsigned channels) {
  FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
  FLAC__stream_encoder_set_channels(encoder, channels);
  FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
  FLAC__stream_encoder_set_sample_rate(encoder, 48000);
  ASSERT_EQ(FLAC__stream_encoder_init_file(encoder, QFile::encodeName(path).constData(), nullptr, nullptr),
            FLAC__STREAM_ENCODER_INIT_STATUS_OK);
  std::vector<FLAC__int32> silence(480 * channels, 0);
  FLAC__stream_encoder_process_interleaved(encoder, silence.data(), 480);
  FLAC__stream_encoder_finish(encoder);
  FLAC__stream_encoder_delete(encoder);
}

QJsonObject track(int ordinal, const QString& id, bool captured) {
  return {{"ordinal", ordinal}, {"id", id}, {"name", id}, {"kind", "deviceInput"}, {"deviceInput", true},
          {"captured", captured}};
}

// A saved bundle: one original song, a two-channel capture with a captured
// microphone and an unrecorded karaoke track, and the host's automation.
struct Bundle {
  QTemporaryDir dir;
  QString root = dir.filePath("Kolo Recording 20260101-120000.kolo");
  QJsonObject manifest{
      {"schema", kBundleSchema},
      {"schemaVersion", 1},
      {"status", "saved"},
      {"originalAssets", QJsonArray{QJsonObject{{"id", "karaoke-audio-Song"}, {"role", "karaoke-audio"},
                                                {"bundlePath", "original-media/karaoke-audio-Song.mp3"},
                                                {"fileName", "karaoke-audio-Song.mp3"}}}},
      {"tracks", QJsonArray{track(0, "mic", true), track(1, "karaoke-main", false)}},
      {"capture", QJsonObject{{"path", kCapturePath}, {"channelCount", 2}}},
      {"automation", QJsonObject{{"effectsPath", kEffectsPath}}}};
  QJsonObject automation{{"schema", kAutomationSchema}, {"schemaVersion", 1},
                         {"tracks", QJsonArray{QJsonObject{{"targetTrackId", "microphone-dry"},
                                                            {"effects", QJsonArray{}}}}}};

  Bundle() {
    writeFile(root + "/original-media/karaoke-audio-Song.mp3", "ID3");
    QDir().mkpath(root + "/capture");
    writeFlac(root + "/capture/multitrack-dry.flac", 2);
  }
  RecordingBundleCheck check(BundleReader reader = BundleReader::Workbench) {
    writeFile(root + "/manifest.json", bundleJsonText(manifest));
    writeFile(root + "/automation/effects.json", bundleJsonText(automation));
    return checkRecordingBundle(root, reader);
  }
};

TEST(RecordingBundleReader, AcceptsSavedBundleAndListsItsAudioTracks) {
  Bundle bundle;
  const RecordingBundleCheck check = bundle.check();
  ASSERT_TRUE(check.ok) << check.error.toStdString();
  ASSERT_EQ(check.audioTracks.size(), 2);
  EXPECT_EQ(check.audioTracks[0].id, "karaoke-original");
  EXPECT_TRUE(check.audioTracks[0].original);
  // The unrecorded karaoke-main track gives way to the original song.
  EXPECT_EQ(check.audioTracks[1].id, "mic");
  EXPECT_TRUE(check.audioTracks[1].filePath.endsWith("capture/multitrack-dry.flac"));
  EXPECT_EQ(check.automation.value("tracks").toArray().size(), 1);
}

TEST(RecordingBundleReader, NamesSeveralOriginalSongsInOrder) {
  Bundle bundle;
  writeFile(bundle.root + "/original-media/b.m4a", "x");
  QJsonArray assets = bundle.manifest["originalAssets"].toArray();
  assets.append(QJsonObject{{"role", "karaoke-audio"}, {"bundlePath", "original-media/b.m4a"}, {"fileName", "b.m4a"}});
  bundle.manifest["originalAssets"] = assets;
  const RecordingBundleCheck check = bundle.check();
  ASSERT_TRUE(check.ok) << check.error.toStdString();
  EXPECT_EQ(check.audioTracks[1].id, "karaoke-original-2");
  EXPECT_EQ(check.audioTracks[1].name, "b.m4a");
}

TEST(RecordingBundleReader, SchemaIdsDependOnTheReader) {
  struct Case {
    QJsonValue schema;
    QJsonValue version;
    bool workbench;
    bool vault;
  };
  const std::vector<Case> cases{
      {kBundleSchema, 1, true, true},
      {"com.pellorydigitalfoundry.kolo.recording-bundle", 1, true, false},
      {"ca.pellorydigitalfoundry.kolo.recording-bundle", 1, false, true},
      {"CA.CALDERINEDIGITAL.KOLO.RECORDING-BUNDLE", 1, false, false},
      {kBundleSchema, "1", false, false},
      {kBundleSchema, 2, false, false},
  };
  for (const Case& c : cases) {
    Bundle bundle;
    bundle.manifest["schema"] = c.schema;
    bundle.manifest["schemaVersion"] = c.version;
    EXPECT_EQ(bundle.check(BundleReader::Workbench).ok, c.workbench) << c.schema.toString().toStdString();
    EXPECT_EQ(bundle.check(BundleReader::Vault).ok, c.vault) << c.schema.toString().toStdString();
  }
}

TEST(RecordingBundleReader, RefusesBundlesOutsideTheRules) {
  const auto asset = [](Bundle& b, const QString& key, const QJsonValue& value) {
    QJsonArray assets = b.manifest["originalAssets"].toArray();
    QJsonObject first = assets[0].toObject();
    first[key] = value;
    assets[0] = first;
    b.manifest["originalAssets"] = assets;
  };
  const auto trackField = [](Bundle& b, int index, const QString& key, const QJsonValue& value) {
    QJsonArray tracks = b.manifest["tracks"].toArray();
    QJsonObject row = tracks[index].toObject();
    row[key] = value;
    tracks[index] = row;
    b.manifest["tracks"] = tracks;
  };
  const std::vector<std::pair<const char*, std::function<void(Bundle&)>>> cases{
      {"status recording", [](Bundle& b) { b.manifest["status"] = "recording"; }},
      {"status failed", [](Bundle& b) { b.manifest["status"] = "failed"; }},
      {"asset path with ..", [&](Bundle& b) { asset(b, "bundlePath", "original-media/../manifest.json"); }},
      {"asset path with backslash", [&](Bundle& b) { asset(b, "bundlePath", "original-media\\karaoke-audio-Song.mp3"); }},
      {"absolute asset path", [&](Bundle& b) { asset(b, "bundlePath", b.root + "/manifest.json"); }},
      {"missing asset", [&](Bundle& b) { asset(b, "bundlePath", "original-media/gone.mp3"); }},
      {"asset is a folder", [&](Bundle& b) { asset(b, "bundlePath", "capture"); }},
      {"link in the tree",
       [](Bundle& b) { QFile::link(b.root + "/manifest.json", b.root + "/analysis-link"); }},
      {"captured flag as text", [&](Bundle& b) { trackField(b, 0, "captured", "true"); }},
      {"duplicate ordinal", [&](Bundle& b) { trackField(b, 1, "ordinal", 0); }},
      {"fractional ordinal", [&](Bundle& b) { trackField(b, 0, "ordinal", 0.5); }},
      {"captured ordinal past the channels", [&](Bundle& b) { trackField(b, 0, "ordinal", 2); }},
      {"duplicate track id", [&](Bundle& b) { trackField(b, 1, "captured", true); trackField(b, 1, "id", "mic"); }},
      {"id with line feed", [&](Bundle& b) { trackField(b, 0, "id", "a\nb"); }},
      {"channel count differs", [](Bundle& b) { b.manifest["capture"] = QJsonObject{{"path", kCapturePath}, {"channelCount", 3}}; }},
      {"effects path outside automation", [](Bundle& b) { b.manifest["automation"] = QJsonObject{{"effectsPath", "manifest.json"}}; }},
      {"automation schema unknown", [](Bundle& b) { b.automation["schema"] = "other"; }},
      {"duplicate automation target",
       [](Bundle& b) {
         const QJsonObject t{{"targetTrackId", "x"}, {"effects", QJsonArray{}}};
         b.automation["tracks"] = QJsonArray{t, t};
       }},
      {"cdg of odd size",
       [](Bundle& b) {
         writeFile(b.root + "/original-media/s.cdg", QByteArray(25, 0));
         QJsonArray assets = b.manifest["originalAssets"].toArray();
         assets.append(QJsonObject{{"role", "karaoke-cdg"}, {"bundlePath", "original-media/s.cdg"}});
         b.manifest["originalAssets"] = assets;
       }},
      {"edit plan with unknown key",
       [](Bundle& b) {
         b.manifest["sonmill"] = QJsonObject{{"schemaVersion", 1}, {"timeUnit", "milliseconds"}, {"spans", QJsonArray{}},
                                             {"mix", QJsonArray{}}, {"extra", 1}};
       }},
      {"edit plan mix misses a track",
       [](Bundle& b) {
         b.manifest["sonmill"] = QJsonObject{{"schemaVersion", 1}, {"timeUnit", "milliseconds"}, {"spans", QJsonArray{}},
                                             {"mix", QJsonArray{}}};
       }},
      {"no audio track",
       [](Bundle& b) {
         b.manifest["originalAssets"] = QJsonArray{};
         b.manifest["tracks"] = QJsonArray{};
       }},
  };
  for (const auto& [name, mutate] : cases) {
    Bundle bundle;
    mutate(bundle);
    const RecordingBundleCheck check = bundle.check();
    EXPECT_FALSE(check.ok) << name;
    EXPECT_FALSE(check.error.isEmpty()) << name;
  }
}

TEST(RecordingBundleReader, AcceptsACompleteEditPlanAndKeepsUnknownManifestKeys) {
  Bundle bundle;
  const auto mix = [](const char* id) {
    return QJsonObject{{"id", id}, {"mute", false}, {"solo", false}, {"gainDb", -3.5}};
  };
  bundle.manifest["sonmill"] =
      QJsonObject{{"schemaVersion", 1}, {"timeUnit", "milliseconds"}, {"spans", QJsonArray{QJsonArray{0, 43200000}}},
                  {"mix", QJsonArray{mix("karaoke-original"), mix("mic")}}};
  bundle.manifest["futureField"] = "kept";
  const RecordingBundleCheck check = bundle.check();
  ASSERT_TRUE(check.ok) << check.error.toStdString();
  EXPECT_EQ(check.manifest.value("futureField").toString(), "kept");
}

TEST(RecordingBundleReader, FolderMustBeARealBundleFolder) {
  Bundle bundle;
  ASSERT_TRUE(bundle.check().ok);
  const QString plain = bundle.dir.filePath("plain");
  ASSERT_TRUE(QDir().rename(bundle.root, plain));
  EXPECT_FALSE(checkRecordingBundle(plain, BundleReader::Vault).ok);
  const QString upper = bundle.dir.filePath("B.KOLO");
  ASSERT_TRUE(QDir().rename(plain, upper));
  EXPECT_TRUE(checkRecordingBundle(upper, BundleReader::Vault).ok);
  ASSERT_TRUE(QFile::link(upper, bundle.dir.filePath("link.kolo")));
  EXPECT_FALSE(checkRecordingBundle(bundle.dir.filePath("link.kolo"), BundleReader::Vault).ok);
}

TEST(RecordingBundleReader, NoEffectsPathMeansNoAutomationDocument) {
  Bundle bundle;
  bundle.manifest.remove("automation");
  bundle.automation["schema"] = "ignored";
  const RecordingBundleCheck check = bundle.check();
  ASSERT_TRUE(check.ok) << check.error.toStdString();
  EXPECT_TRUE(check.automation.isEmpty());
}

}  // namespace
}  // namespace kolo::recording
