// LRC export and import around the tag library's LRC entry, and the lyric
// edit state of a source.
#include "support/media_fixtures.h"
#include "worker/lrc_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

QVariantMap syncedRecord(const QVariantList& cues) {
  return {{"kind", "synchronized"}, {"timestampFormat", 2}, {"contentType", 1}, {"readOnly", false}, {"cues", cues}};
}

const QVariantList kTwoLines{QVariantMap{{"time", 1000}, {"text", "First line"}},
                             QVariantMap{{"time", 2000}, {"text", "\nSecond line"}}};

class LrcFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }
  QStringList leftovers() const { return QDir(folder.path()).entryList({".sonmill-*"}, QDir::Files | QDir::Hidden); }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

TEST_F(LrcFiles, ExportWritesTimedLinesWithoutHeaderTagsAndImportReadsThemBack) {
  const FileResult exported = exportLrcFile(syncedRecord(kTwoLines), path("song.LRC"), cancel);
  ASSERT_TRUE(exported.ok) << exported.message.toStdString();
  EXPECT_EQ(exported.outputPath, path("song.LRC"));
  const QByteArray text = fileBytes(path("song.LRC"));
  EXPECT_TRUE(text.startsWith("[00:01.000]First line\n[00:02.000]Second line\n")) << text.toStdString();
  EXPECT_TRUE(leftovers().isEmpty());

  const FileResult imported = importLrcFile(path("song.LRC"), cancel);
  ASSERT_TRUE(imported.ok) << imported.message.toStdString();
  EXPECT_EQ(imported.lyricImport.value("sourcePath").toString(), path("song.LRC"));
}

TEST_F(LrcFiles, ExportRefusals) {
  ASSERT_TRUE(writeBytes(path("taken.lrc"), "keep"));
  ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.lrc")));
  QVariantMap readOnly = syncedRecord(kTwoLines);
  readOnly["readOnly"] = true;
  QVariantMap plain = syncedRecord(kTwoLines);
  plain["kind"] = "plain";
  QVariantMap seconds = syncedRecord(kTwoLines);
  seconds["timestampFormat"] = 1;
  const QVariantList syllables{QVariantMap{{"time", 1000}, {"text", "Fir"}}, QVariantMap{{"time", 1200}, {"text", "st"}}};
  const QString cues = "LRC export needs editable millisecond lyric cues.";
  const QString name = "Choose a new .lrc filename in an existing folder.";
  const struct {
    const char* name;
    QVariantMap record;
    QString destination;
    QString message;
  } cases[] = {
      {"read-only record", readOnly, path("a.lrc"), cues},
      {"plain record", plain, path("a.lrc"), cues},
      {"seconds", seconds, path("a.lrc"), cues},
      {"syllable cues", syncedRecord(syllables), path("a.lrc"),
       "Simple LRC needs complete lines. Syllable cues require an explicit conversion; original preserved."},
      {"existing file", syncedRecord(kTwoLines), path("taken.lrc"), name},
      {"dangling link", syncedRecord(kTwoLines), path("dangling.lrc"), name},
      {"other extension", syncedRecord(kTwoLines), path("a.txt"), name},
      {"missing folder", syncedRecord(kTwoLines), path("missing/a.lrc"), name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileResult result = exportLrcFile(c.record, c.destination, cancel);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
  }
  EXPECT_EQ(fileBytes(path("taken.lrc")), "keep");
  EXPECT_FALSE(QFile::exists(path("a.lrc")));
  EXPECT_TRUE(leftovers().isEmpty());

  cancel->store(true);
  const FileResult cancelled = exportLrcFile(syncedRecord(kTwoLines), path("a.lrc"), cancel);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(QFile::exists(path("a.lrc")));
}

TEST_F(LrcFiles, ImportAdmissionAndEncoding) {
  const QByteArray line = "[00:01.00]Caf\xC3\xA9\n";
  ASSERT_TRUE(writeBytes(path("empty.lrc"), {}));
  ASSERT_TRUE(writeBytes(path("big.lrc"), line + QByteArray(262145 - line.size(), '\n')));
  ASSERT_TRUE(writeBytes(path("limit.lrc"), line + QByteArray(262144 - line.size(), '\n')));
  ASSERT_TRUE(writeBytes(path("latin.lrc"), "[00:01.00]Caf\xE9\n"));
  ASSERT_TRUE(writeBytes(path("bom.lrc"), "\xEF\xBB\xBF" + line));
  ASSERT_TRUE(writeBytes(path("song.txt"), line));
  ASSERT_TRUE(QFile::link(path("bom.lrc"), path("link.lrc")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.lrc")).constData(), 0600), 0);
  const QString admission = "Choose a regular UTF-8 .lrc file up to 256 KiB.";
  const struct {
    const char* name;
    QString message;
  } cases[] = {{"empty.lrc", admission}, {"big.lrc", admission},   {"link.lrc", admission},
               {"fifo.lrc", admission},  {"song.txt", admission},  {"limit.lrc", ""},
               {"bom.lrc", ""},          {"latin.lrc", "The LRC file is not valid UTF-8. Convert its encoding explicitly first."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileResult result = importLrcFile(path(c.name), cancel);
    EXPECT_EQ(result.ok, c.message.isEmpty());
    EXPECT_EQ(result.message, c.message);
  }
  // The byte order mark is not part of the text the parser sees.
  QVariantMap withBom = importLrcFile(path("bom.lrc"), cancel).lyricImport;
  withBom.remove("sourcePath");
  const QVariantMap without = lrcParseRequest(QString::fromUtf8(line));
  EXPECT_TRUE(without.value("ok").toBool());
  EXPECT_EQ(withBom, without);
}

TEST_F(LrcFiles, LyricEditsNeedAWritableSource) {
  const QString readOnly = "Lyrics are read only for this source. Convert supported older ID3 before editing.";
  FileSnapshot snapshot;
  const struct {
    const char* name;
    QVariantMap report;
    bool refused;
  } cases[] = {
      {"not writable", {{"lyricsWritable", false}}, true},
      {"source read only", {{"lyricsWritable", true}, {"sourceReadOnly", true}}, true},
      {"needs conversion", {{"lyricsWritable", true}, {"requiresConversion", true}}, true},
      {"writable", {{"lyricsWritable", true}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapshot.originalMetadata = c.report;
    const QVariantMap reply = lyricsEditState(snapshot, {syncedRecord(kTwoLines)});
    EXPECT_EQ(reply.value("error").toString() == readOnly, c.refused) << reply.value("error").toString().toStdString();
  }
}

}  // namespace
}  // namespace sonmill::testing
