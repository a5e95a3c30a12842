// The indexer child as the host runs it: stand-in scripts for the protocol's
// corners, the real kolo_indexer for a whole rebuild and the saved load.
#include "song_index/song_index_controller.h"

#include "song_index_fixture.h"

#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

using testing::buildIndex;
using testing::processEventsUntil;
using testing::TraceReader;
using testing::writeFile;
using testing::writeScript;

class SongIndexControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { qunsetenv("KOLO_INDEXER_BIN"); }

  // Starts `script` as the indexer and waits until it has exited.
  void runScript(const QByteArray& script) {
    qputenv("KOLO_INDEXER_BIN", writeScript(dir_.path(), script).toLocal8Bit());
    controller_.start({dir_.path()}, indexRoot());
    ASSERT_TRUE(controller_.isRunning());
    ASSERT_TRUE(processEventsUntil([&] { return !controller_.isRunning(); }));
    QCoreApplication::processEvents();
  }
  QString indexRoot() const { return dir_.filePath("index"); }

  QTemporaryDir dir_;
  KoloSongIndexController controller_;
  QSignalSpy progress_{&controller_, &KoloSongIndexController::progress};
  QSignalSpy updated_{&controller_, &KoloSongIndexController::updated};
  QSignalSpy unavailable_{&controller_, &KoloSongIndexController::unavailable};
};

TEST_F(SongIndexControllerTest, ProgressLinesAcrossSplitReadsAndTheirFilter) {
  TraceReader trace;
  runScript(
      "printf 'PROGRESS\\t{\"percent\":5,\"processed\":1,\"total\":20,\"sta'; sleep 0.2\n"
      "printf 'tus\":\"Scanning\"}\\r'; sleep 0.2\n"
      "printf '\\nPROGRESS\\t{\"percent\":5,\"processed\":2,\"total\":20,\"status\":\"Scanning\"}\\n'\n"
      "printf 'PROGRESS\\t{\"percent\":100,\"status\":\"x\"}\\nPROGRESS\\t{\"percent\":-1,\"status\":\"x\"}\\n'\n"
      "printf 'PROGRESS\\t{\"percent\":1.5,\"status\":\"x\"}\\nPROGRESS\\t{bad\\nPROGRESS\\t{\"percent\":7,\"status\":\"\"}\\n'\n");
  ASSERT_EQ(progress_.size(), 2);
  EXPECT_EQ(progress_[0], (QVariantList{5, qulonglong(1), qulonglong(20), "Scanning"}));
  EXPECT_EQ(progress_[1].at(1), qulonglong(2));
  // The same percentage twice is traced once.
  EXPECT_EQ(trace.events("index.progress").size(), 1);
  // Exit 0 without an update ends with the stopped sentence.
  ASSERT_EQ(unavailable_.size(), 1);
  EXPECT_EQ(controller_.statusText(), "Fuzzy index stopped");
}

TEST_F(SongIndexControllerTest, FailedLineThenCrashReportsStoppedLast) {
  runScript("echo FAILED\nkill -9 $$\n");
  ASSERT_GE(unavailable_.size(), 2);
  EXPECT_EQ(unavailable_.first().at(0), "Fuzzy index sweep failed");
  EXPECT_EQ(controller_.statusText(), "Fuzzy index stopped");
}

TEST_F(SongIndexControllerTest, OversizedUnterminatedOutputKillsTheChild) {
  TraceReader trace;
  // A burst of complete lines far above the limit is read, then one line too long.
  runScript(
      "i=0; while [ $i -lt 3000 ]; do echo 'PROGRESS\t{\"percent\":1,\"status\":\"burst of progress lines\"}'; "
      "i=$((i+1)); done\n"
      "head -c 65537 /dev/zero | tr '\\0' x\nsleep 20\n");
  EXPECT_EQ(progress_.size(), 3000);
  ASSERT_FALSE(unavailable_.isEmpty());
  EXPECT_EQ(unavailable_.first().at(0), "Fuzzy index unavailable: the indexer's response was oversized");
  EXPECT_EQ(trace.events("index.protocol.oversized").size(), 1);
}

TEST_F(SongIndexControllerTest, UpdatedWithAnInvalidPointerIsIgnored) {
  writeFile(indexRoot() + "/current.txt", "generations/1/..");
  writeFile(indexRoot() + "/generations/1/keys.fst", "k");
  runScript("echo UPDATED\n");
  EXPECT_TRUE(updated_.isEmpty());
  EXPECT_TRUE(controller_.currentGenerationPath().isEmpty());
  EXPECT_EQ(controller_.statusText(), "Fuzzy index stopped");
}

TEST_F(SongIndexControllerTest, StopEmitsNothingAndBlankRootsChangeNothing) {
  const QString ready = dir_.filePath("trapped");
  qputenv("KOLO_INDEXER_BIN",
          writeScript(dir_.path(), "trap '' TERM\ntouch '" + ready.toUtf8() + "'\nsleep 30\n").toLocal8Bit());
  controller_.start({"  ", ""}, indexRoot());
  EXPECT_FALSE(controller_.isRunning());
  EXPECT_EQ(controller_.statusText(), "Fuzzy index not running");
  controller_.start({dir_.path()}, indexRoot());
  ASSERT_TRUE(processEventsUntil([&] { return QFile::exists(ready); }));
  TraceReader trace;
  controller_.stopProcess();
  QCoreApplication::processEvents();
  EXPECT_FALSE(controller_.isRunning());
  EXPECT_TRUE(unavailable_.isEmpty());
  EXPECT_EQ(trace.events("index.process.stop.escalated").size(), 1);
  ASSERT_EQ(trace.events("index.process.stop").size(), 1);
  EXPECT_EQ(trace.events("index.process.stop").first().value("outcome"), "stopped");
}

TEST_F(SongIndexControllerTest, ProgramResolution) {
  const QString beside = QCoreApplication::applicationDirPath() + "/kolo_indexer";
  // A folder or a missing file falls back to the indexer beside the executable.
  for (const QString& configured : {dir_.path(), dir_.filePath("missing"), QString("   ")}) {
    qputenv("KOLO_INDEXER_BIN", configured.toLocal8Bit());
    EXPECT_EQ(KoloSongIndexController::resolveIndexerProgram(), beside) << configured.toStdString();
  }
  const QString script = writeScript(dir_.path(), "exit 0\n");
  qputenv("KOLO_INDEXER_BIN", ("  " + script + " ").toLocal8Bit());
  EXPECT_EQ(KoloSongIndexController::resolveIndexerProgram(), script);
}

TEST_F(SongIndexControllerTest, RealRebuildPublishesAndTheSavedGenerationLoads) {
  writeFile(dir_.filePath("media/Queen - Bohemian Rhapsody.mp3"), "x");
  writeFile(dir_.filePath("media/sub/The Beatles - Let It Be.mp3"), "x");
  controller_.start({dir_.filePath("media/./")}, indexRoot() + "/");
  ASSERT_TRUE(processEventsUntil([&] { return !controller_.isRunning(); }, 30000));
  QCoreApplication::processEvents();
  ASSERT_EQ(updated_.size(), 1) << controller_.statusText().toStdString();
  EXPECT_TRUE(unavailable_.isEmpty());
  EXPECT_TRUE(controller_.statusText().startsWith("Fuzzy index updated: 2 tracks, "));
  const QString generation = controller_.currentGenerationPath();
  EXPECT_TRUE(generation.startsWith(indexRoot() + "/generations/")) << generation.toStdString();

  KoloSongIndexController next;
  QSignalSpy loaded(&next, &KoloSongIndexController::updated);
  EXPECT_TRUE(next.loadCurrentGeneration(indexRoot()));
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(next.currentGenerationPath(), controller_.currentGenerationPath());
  EXPECT_EQ(KoloSongIndexController::currentGenerationDirectory(indexRoot()).toStdString(), generation.toStdString());

  // A generation written under other member limits must be rebuilt.
  const QString manifestPath = generation + "/manifest.json";
  QFile manifestFile(manifestPath);
  ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
  QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
  manifestFile.close();
  manifest.insert("zipMemberLimits", QJsonObject{{"audioBytes", 1}, {"graphicsBytes", 67108864}});
  writeFile(manifestPath, QJsonDocument(manifest).toJson());
  KoloSongIndexController stale;
  QSignalSpy refused(&stale, &KoloSongIndexController::unavailable);
  EXPECT_FALSE(stale.loadCurrentGeneration(indexRoot()));
  ASSERT_EQ(refused.size(), 1);
  EXPECT_EQ(refused[0].at(0), "Library cache needs a rebuild for current media policies");
  EXPECT_TRUE(stale.currentGenerationPath().isEmpty());
}

TEST_F(SongIndexControllerTest, GenerationPointers) {
  const struct {
    QByteArray bytes;
    QString pointer;
  } cases[] = {
      {"generations/12", "generations/12"},
      {"  generations/3\r\n", "generations/3"},
      {"generations/1/..", ""},
      {"generations/1/x", ""},
      {"./generations/1", ""},
      {"generations/..1", ""},
      {"generations/", ""},
      {"generations/1" + QByteArray(4084, ' '), ""},  // 4097 bytes
      {"generations/1" + QByteArray(4083, ' '), "generations/1"},
  };
  const QString file = dir_.filePath("current.txt");
  for (const auto& c : cases) {
    writeFile(file, c.bytes);
    EXPECT_EQ(KoloSongIndexController::readGenerationPointer(file), c.pointer) << c.bytes.left(40).toStdString();
  }
  EXPECT_TRUE(KoloSongIndexController::readGenerationPointer(dir_.filePath("absent.txt")).isEmpty());
}

TEST_F(SongIndexControllerTest, ManifestSizeLimitAndCompatibility) {
  const QByteArray compatible =
      R"({"companionPolicy":"unicode17-nfd-simple-unique-v1","zipMemberLimits":{"audioBytes":268435456,"graphicsBytes":67108864}})";
  const QString folder = dir_.filePath("generations/1");
  writeFile(folder + "/manifest.json", compatible + QByteArray(1048576 - compatible.size(), ' '));
  EXPECT_TRUE(KoloSongIndexController::isManifestCompatible(folder));
  writeFile(folder + "/manifest.json", compatible + QByteArray(1048577 - compatible.size(), ' '));
  EXPECT_FALSE(KoloSongIndexController::isManifestCompatible(folder));
  writeFile(folder + "/manifest.json", R"({"companionPolicy":"unicode17-nfd-simple-unique-v1","zipMemberLimits":{"audioBytes":268435456}})");
  EXPECT_FALSE(KoloSongIndexController::isManifestCompatible(folder));
}

TEST_F(SongIndexControllerTest, PruneRefusesPathsTheLibraryCannotTake) {
  TraceReader trace;
  EXPECT_FALSE(KoloSongIndexController::pruneGenerations(QString("/tmp/a") + QChar(0) + "b"));
  EXPECT_FALSE(KoloSongIndexController::pruneGenerations(QString(32769, 'a')));
  const auto spans = trace.events("index.generations.prune");
  ASSERT_EQ(spans.size(), 2);
  EXPECT_EQ(spans[0].value("outcome"), "rejected");
}

}  // namespace
}  // namespace kolo::qtquick
