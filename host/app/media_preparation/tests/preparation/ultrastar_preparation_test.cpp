#include "media_preparation/chunked_read.h"
#include "media_preparation/preload_candidates.h"
#include "media_preparation/ultrastar_preparation.h"

#include "media_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

using namespace kolo::qtquick::testing;

std::string songText(const std::string& audio, const std::string& extraHeader = {}) {
  return "#TITLE:Test\n#ARTIST:Kolo\n#MP3:" + audio + "\n#BPM:300\n#GAP:0\n" + extraHeader +
         ": 0 4 0 Hel\n: 4 4 0 lo\nE\n";
}

TEST(UltraStarPreparation, ReadsTheAudioWithThePlayWindow) {
  QTemporaryDir folder;
  ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("tone.wav")), toneWav().toStdString()));
  const QString windowed = folder.filePath(QStringLiteral("windowed.txt"));
  ASSERT_TRUE(writeFile(windowed, songText("tone.wav", "#START:1.5\n#END:9000\n")));
  const QString open = folder.filePath(QStringLiteral("open.txt"));
  ASSERT_TRUE(writeFile(open, songText("tone.wav")));

  const QVariantMap result = prepareUltraStarTask(windowed, std::make_shared<std::atomic_bool>(false));
  ASSERT_TRUE(result.value(QStringLiteral("ok")).toBool()) << result.value(QStringLiteral("error")).toString().toStdString();
  EXPECT_EQ(result.value(QStringLiteral("bytes")).toByteArray(), toneWav());
  EXPECT_EQ(result.value(QStringLiteral("startMs")).toDouble(), 1500.0);
  EXPECT_EQ(result.value(QStringLiteral("endMs")).toDouble(), 9000.0);
  EXPECT_EQ(prepareUltraStarTask(open, {}).value(QStringLiteral("endMs")).toDouble(), -1.0);

  const UltraStarLoad load = loadUltraStarTimeline(open, {});
  EXPECT_EQ(load.canonicalPath, QFileInfo(open).canonicalFilePath());
  EXPECT_EQ(load.audioPath, QFileInfo(folder.filePath(QStringLiteral("tone.wav"))).canonicalFilePath());
}

TEST(UltraStarPreparation, RefusalsKeepTheirText) {
  QTemporaryDir folder;
  ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("tone.wav")), toneWav().toStdString()));
  ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("empty.wav")), {}));
  ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("noise.wav")), "not audio"));
  ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("tone.wav")), folder.filePath(QStringLiteral("linked.wav"))));
  struct Case {
    std::string text;
    bool cancelled;
    QString errorStart;
  };
  const std::vector<Case> cases = {
      {songText("../tone.wav"), false, QStringLiteral("UltraStar audio")},
      {songText("linked.wav"), false, QStringLiteral("UltraStar audio cannot traverse symlinks")},
      {songText("missing.wav"), false, QStringLiteral("UltraStar audio is missing")},
      {songText("noise.wav"), false, QStringLiteral("Audio cannot be decoded: ")},
      {songText("tone.wav"), true, QString()},
      {"#TITLE:Test\n#MP3:tone.wav\n#BPM:300\nE\n", false, QStringLiteral("UltraStar requires title/artist")},
  };
  int index = 0;
  for (const Case& c : cases) {
    const QString path = folder.filePath(QStringLiteral("song%1.txt").arg(index++));
    ASSERT_TRUE(writeFile(path, c.text));
    auto cancel = std::make_shared<std::atomic_bool>(c.cancelled);
    const QString error = prepareUltraStarTask(path, cancel).value(QStringLiteral("error")).toString();
    if (c.cancelled)
      EXPECT_EQ(error, QStringLiteral("UltraStar preparation cancelled"));
    else
      EXPECT_TRUE(error.startsWith(c.errorStart)) << error.toStdString();
  }
  const QString empty = folder.filePath(QStringLiteral("empty.txt"));
  ASSERT_TRUE(writeFile(empty, songText("empty.wav")));
  EXPECT_FALSE(prepareUltraStarTask(empty, {}).value(QStringLiteral("error")).toString().isEmpty());
}

TEST(ChunkedRead, TheBoundItselfIsAcceptedAndOneByteMoreIsNot) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("a.bin"));
  ASSERT_TRUE(writeFile(path, std::string(200000, 'x')));
  const ChunkedReadTexts texts{QStringLiteral("cancelled"), QStringLiteral("failed"), QStringLiteral("large")};
  EXPECT_EQ(readFileInChunks(path, 200000, {}, texts).bytes.size(), 200000);
  EXPECT_EQ(readFileInChunks(path, 199999, {}, texts).error, QStringLiteral("large"));
  EXPECT_EQ(readFileInChunks(path, 200000, std::make_shared<std::atomic_bool>(true), texts).error,
            QStringLiteral("cancelled"));
  ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("empty")), {}));
  EXPECT_EQ(readFileInChunks(folder.filePath(QStringLiteral("empty")), 10, {}, texts).error, QStringLiteral("failed"));
  EXPECT_EQ(readFileInChunks(folder.path(), 10, {}, texts).error, QStringLiteral("failed"));
  const QString fifo = folder.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_EQ(readFileInChunks(fifo, 10, {}, texts).error, QStringLiteral("failed"));
}

TEST(QueuedPreloadCandidates, SkipsPackagesVideosBlanksAndRepeats) {
  const QStringList paths = {QStringLiteral(" "),        QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.MKV"),
                             QStringLiteral("/m/c.Zip"), QStringLiteral("/m/d.txt"), QStringLiteral("/m/a.mp3"),
                             QStringLiteral("/m/e.flac"), QStringLiteral("/m/f.ogg")};
  const QueuedPreloadCandidates candidates = queuedPreloadCandidates(paths, 2);
  EXPECT_EQ(candidates.list, (QStringList{QStringLiteral("/m/a.mp3"), QStringLiteral("/m/e.flac")}));
  EXPECT_EQ(candidates.set.size(), 2);
  EXPECT_FALSE(preloadRetryDue(10000, 14999));
  EXPECT_TRUE(preloadRetryDue(10000, 15000));
}

}  // namespace
}  // namespace kolo::qtquick
