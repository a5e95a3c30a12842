// Opening recording bundles: a small real bundle (a two-channel FLAC capture,
// an MP3 original and a CD+G file), then one broken rule at a time.
#include "bundle/bundle_open.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace sonmill {
namespace {

using kolo::json::Value;

bool encode(const QString& path, const QStringList& input) {
  QProcess ffmpeg;
  ffmpeg.start("/usr/bin/ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y"} + input + QStringList{path});
  return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
}

class BundleOpen : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    media_ = new QTemporaryDir;
    ASSERT_TRUE(encode(media_->filePath("dry.flac"),
                       {"-f", "lavfi", "-i", "sine=frequency=440:duration=1:sample_rate=8000", "-ac", "2"}));
    ASSERT_TRUE(encode(media_->filePath("song.mp3"), {"-f", "lavfi", "-i", "sine=duration=1.5"}));
  }
  static void TearDownTestSuite() { delete media_; }

  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // A fresh bundle each time: the case table builds one per row.
    root_ = folder_.filePath(QStringLiteral("take%1.kolo").arg(++serial_));
    for (const char* sub : {"capture", "original-media", "automation", "analysis", "exports"}) QDir().mkpath(root_ + "/" + sub);
    QFile::copy(media_->filePath("dry.flac"), root_ + "/capture/dry.flac");
    QFile::copy(media_->filePath("song.mp3"), root_ + "/original-media/song.mp3");
    write("original-media/song.cdg", QByteArray(24 * 300, '\0'));
    manifest_ = {
        {"schema", "ca.calderinedigital.kolo.recording-bundle"},
        {"schemaVersion", 1},
        {"status", "saved"},
        {"automation", {{"effectsPath", "automation/effects.json"}, {"mode", "replayable-parameters"}}},
        {"capture", {{"path", "capture/dry.flac"}, {"channelCount", 2}}},
        {"originalAssets", Value::array({{{"role", "karaoke-audio"}, {"bundlePath", "original-media/song.mp3"}, {"fileName", "song.mp3"}},
                                         {{"role", "karaoke-cdg"}, {"bundlePath", "original-media/song.cdg"}, {"fileName", "song.cdg"}}})},
        {"tracks", Value::array({{{"id", "mic-1"}, {"name", "Mic 1"}, {"ordinal", 0}, {"captured", true}},
                                 {{"id", "mic-2"}, {"name", "Mic 2"}, {"ordinal", 1}, {"captured", true}}})},
        {"futureKey", {{"kept", true}}}};
    automation_ = {{"schema", "ca.calderinedigital.kolo.recording-automation"}, {"schemaVersion", 1}, {"tracks", Value::array()}};
  }

  void write(const QString& relative, const QByteArray& bytes) {
    QFile file(root_ + "/" + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  BundleResult open(const QString& path = {}) {
    write("manifest.json", QByteArray::fromStdString(manifest_.dump(4)));
    write("automation/effects.json", QByteArray::fromStdString(automation_.dump(4)));
    return openRecordingBundle(path.isEmpty() ? root_ : path, nullptr);
  }

  static inline QTemporaryDir* media_ = nullptr;
  int serial_ = 0;
  QTemporaryDir folder_;
  QString root_;
  Value manifest_;
  Value automation_;
};

TEST_F(BundleOpen, ARealBundleOpens) {
  const BundleResult result = open();
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  const BundleModel& b = result.bundle;
  EXPECT_EQ(b.rootPath, QFileInfo(root_).canonicalFilePath());
  ASSERT_EQ(b.tracks.size(), 3);
  EXPECT_EQ(b.tracks[0].id, "karaoke-original");
  EXPECT_EQ(b.tracks[0].name, "song.mp3");
  EXPECT_EQ(b.tracks[2].channel, 1);
  EXPECT_EQ(b.tracks[2].path, "capture/dry.flac");
  EXPECT_NEAR(static_cast<double>(b.sourceDuration), 1500, 60) << "the longest track";
  EXPECT_EQ(b.tracks[1].peaks.size(), 2048);
  EXPECT_EQ(b.cdgPath, "original-media/song.cdg");
  EXPECT_TRUE(b.cdgRenderer);
  EXPECT_EQ(b.assets.size(), 5);
  EXPECT_EQ(b.plan.spans, (QList<EditSpan>{{0, b.sourceDuration}}));
  EXPECT_TRUE(b.manifest["futureKey"]["kept"].get<bool>()) << "unknown keys are kept";
  EXPECT_TRUE(bundleUnchanged(b, nullptr));
  write("exports/new.txt", "x");
  EXPECT_FALSE(bundleUnchanged(b, nullptr)) << "a file added";
}

TEST_F(BundleOpen, EachBrokenRuleHasItsMessage) {
  using Change = std::function<void(BundleOpen&)>;
  const struct {
    const char* why;
    Change change;
    QString message;  // empty: opens
  } cases[] = {
      {"schema version 1.0", [](BundleOpen& t) { t.manifest_["schemaVersion"] = 1.0; }, ""},
      {"the older schema", [](BundleOpen& t) { t.manifest_["schema"] = "com.pellorydigitalfoundry.kolo.recording-bundle"; }, ""},
      {"schema version as text", [](BundleOpen& t) { t.manifest_["schemaVersion"] = "1"; }, "Unsupported Kolo bundle schema."},
      {"still recording", [](BundleOpen& t) { t.manifest_["status"] = "recording"; },
       "Finish or repair this recording in Kolo before editing it."},
      {"no automation", [](BundleOpen& t) { t.manifest_.erase("automation"); }, ""},
      {"effects in capitals", [](BundleOpen& t) { t.manifest_["automation"]["effectsPath"] = "automation/effects.JSON"; },
       "Automation must be a JSON file inside automation/."},
      {"effects in a subfolder",
       [](BundleOpen& t) {
         QDir().mkpath(t.root_ + "/automation/sub");
         t.write("automation/sub/fx.json", QByteArray::fromStdString(t.automation_.dump()));
         t.manifest_["automation"]["effectsPath"] = "automation/sub/fx.json";
       },
       ""},
      {"an old automation schema", [](BundleOpen& t) { t.automation_["schema"] = "other"; }, "Unsupported automation schema."},
      {"a 25-byte CD+G", [](BundleOpen& t) { t.write("original-media/song.cdg", QByteArray(25, '\0')); },
       "CDG packets are invalid or over 64 MiB."},
      {"an empty CD+G", [](BundleOpen& t) { t.write("original-media/song.cdg", QByteArray()); },
       "CDG packets are invalid or over 64 MiB."},
      {"two CD+G sources",
       [](BundleOpen& t) { t.manifest_["originalAssets"].push_back(t.manifest_["originalAssets"][1]); },
       "Choose bundles with one CDG display source."},
      {"a missing original",
       [](BundleOpen& t) { t.manifest_["originalAssets"][0]["bundlePath"] = "original-media/gone.mp3"; },
       "An original asset is missing or outside the package."},
      {"a fractional ordinal", [](BundleOpen& t) { t.manifest_["tracks"][1]["ordinal"] = 1.5; },
       "Capture channel ordinals are ambiguous."},
      {"an ordinal as text", [](BundleOpen& t) { t.manifest_["tracks"][1]["ordinal"] = "1"; },
       "Capture channel ordinals are ambiguous."},
      {"a repeated ordinal", [](BundleOpen& t) { t.manifest_["tracks"][1]["ordinal"] = 0; },
       "Capture channel ordinals are ambiguous."},
      {"an ordinal at the channel count", [](BundleOpen& t) { t.manifest_["tracks"][1]["ordinal"] = 2; },
       "Capture track points outside its channel layout."},
      {"a wrong channel count", [](BundleOpen& t) { t.manifest_["capture"]["channelCount"] = 3; },
       "Capture channel facts do not match the audio."},
      {"availability not explicit", [](BundleOpen& t) { t.manifest_["tracks"][0].erase("captured"); },
       "Capture availability must be explicit."},
      {"a duplicate id", [](BundleOpen& t) { t.manifest_["tracks"][1]["id"] = "mic-1"; }, "Duplicate track identity."},
      {"seventeen tracks",
       [](BundleOpen& t) {
         for (int i = 2; i < 16; ++i)
           t.manifest_["tracks"].push_back({{"id", QStringLiteral("x%1").arg(i).toStdString()}, {"name", "X"}, {"ordinal", i}, {"captured", false}});
       },
       "Bundle needs 1\u201316 audio tracks."},
      {"a link inside", [](BundleOpen& t) { QFile::link(t.root_ + "/manifest.json", t.root_ + "/exports/link.json"); },
       "Bundle contains links, special files or too many entries."},
      {"a FIFO inside", [](BundleOpen& t) { ::mkfifo(QFile::encodeName(t.root_ + "/exports/pipe").constData(), 0600); },
       "Bundle contains links, special files or too many entries."},
      {"a name with a backslash", [](BundleOpen& t) { t.write("exports/a\\b.txt", "x"); },
       "Bundle source cannot be fingerprinted."},
      {"513 files",
       [](BundleOpen& t) {
         for (int i = 0; i < 508; ++i) t.write(QStringLiteral("analysis/%1").arg(i), "");
       },
       "Bundle exceeds 512 files / 8 GiB bounds."},
      {"a saved edit section with a bad clip",
       [](BundleOpen& t) {
         t.manifest_["sonmill"] = {{"schemaVersion", 1}, {"timeUnit", "milliseconds"},
                                   {"spans", Value::array({Value::array({5000, 1000})})},
                                   {"mix", Value::array()}};
       },
       "Persisted mix does not match the bundle tracks."},
  };
  for (const auto& c : cases) {
    SetUp();
    c.change(*this);
    const BundleResult result = open();
    EXPECT_EQ(result.ok, c.message.isEmpty()) << c.why << ": " << result.message.toStdString();
    EXPECT_EQ(result.message, c.message) << c.why;
    if (!result.ok) {
      EXPECT_TRUE(result.bundle.tracks.isEmpty()) << "a failure carries no bundle";
    }
  }
}

TEST_F(BundleOpen, TheFolderItself) {
  const QString capitals = folder_.filePath("Take.KOLO");
  ASSERT_TRUE(QDir().rename(root_, capitals));
  root_ = capitals;
  EXPECT_TRUE(open().ok) << "the suffix is compared lower-cased";
  const QString link = folder_.filePath("link.kolo");
  ASSERT_TRUE(QFile::link(capitals, link));
  EXPECT_EQ(openRecordingBundle(link, nullptr).message, "Open a .kolo folder bundle.");
  QFile plain(folder_.filePath("file.kolo"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  EXPECT_EQ(openRecordingBundle(plain.fileName(), nullptr).message, "Open a .kolo folder bundle.");
  auto cancel = std::make_shared<JobCancelFlag>(true);
  EXPECT_EQ(openRecordingBundle(capitals, cancel).message, "Bundle opening cancelled.");
}

TEST_F(BundleOpen, OriginalsAndManifestTracksShareIdentities) {
  manifest_["originalAssets"].push_back(
      {{"role", "karaoke-video"}, {"bundlePath", "original-media/song.mp3"}, {"fileName", "second.mp3"}});
  manifest_["tracks"].push_back({{"id", "karaoke-main"}, {"name", "Main"}, {"ordinal", 5}, {"captured", false}});
  const BundleResult result = open();
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  QStringList ids;
  for (const BundleTrack& track : result.bundle.tracks) ids.append(track.id);
  EXPECT_EQ(ids, (QStringList{"karaoke-original", "karaoke-original-2", "mic-1", "mic-2"}))
      << "an uncaptured karaoke-main is left to the original media";
}

TEST(BundlePaths, Resolution) {
  QTemporaryDir root;
  QDir().mkpath(root.filePath("a/b"));
  QFile(root.filePath("a/b/file")).open(QIODevice::WriteOnly);
  QFile::link(root.filePath("a"), root.filePath("link"));
  const struct {
    QString relative;
    bool resolves;
  } cases[] = {{"a/b/file", true}, {"link/b/file", false}, {"a//b/file", false}, {"a/./b/file", false},
               {"a/../a/b/file", false}, {"/a/b/file", false}, {"a\\b", false}, {"a/b", false}, {"", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(!resolveBundlePath(root.path(), c.relative).isEmpty(), c.resolves) << c.relative.toStdString();
  }
  QString message;
  QFile big(root.filePath("big.json"));
  big.open(QIODevice::WriteOnly);
  big.write(QByteArray(1048577, ' '));
  big.close();
  readBundleJson(big.fileName(), message);
  EXPECT_EQ(message, "Bundle JSON is unreadable or exceeds 1 MiB.");
  message.clear();
  QFile list(root.filePath("list.json"));
  list.open(QIODevice::WriteOnly);
  list.write("[1]");
  list.close();
  readBundleJson(list.fileName(), message);
  EXPECT_EQ(message, "Invalid bundle JSON.");
}

}  // namespace
}  // namespace sonmill
