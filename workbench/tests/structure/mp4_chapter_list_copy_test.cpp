// The chapter-list copy of an M4A whose list was changed behind the demuxer's
// back: the layout of the copy, the untouched source, and every refusal.
#include "structure/mp4_chapter_copy.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/mp4_copy_frame.h"
#include "structure/structure_check.h"
#include "structure/structure_fixtures.h"
#include "worker/sha256.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJSEngine>
#include <QtEndian>

#include <thread>

namespace sonmill::testing {
namespace {

class ChapterListCopy : public ::testing::Test {
 protected:
  void SetUp() override { prepare({}); }
  // A source whose list title "One" reads "Onx", planned and reviewed.
  void prepare(const QStringList& extra) {
    ASSERT_TRUE(folder.isValid());
    source = QFileInfo(folder.filePath("song.m4a")).absoluteFilePath();
    ASSERT_TRUE(makeChapteredM4a(source, {{0, "One"}, {1000, "Two"}}, 2, extra));
    QByteArray bytes = fileBytes(source);
    const qsizetype title = bytes.indexOf("One", atomOffset(bytes, "chpl"));
    ASSERT_GT(title, 0);
    bytes[title + 2] = 'x';
    ASSERT_TRUE(writeBytes(source, bytes));
    const FileResult check = checkFileStructure(source, cancel);
    ASSERT_TRUE(check.ok) << check.message.toStdString();
    const QVariantMap plan = planMp4ChapterListRepair(check.structureReport);
    ASSERT_TRUE(plan.value("ok").toBool()) << plan.value("error").toString().toStdString();
    request = plan.value("request").toMap();
    request.insert("reviewed", true);
  }
  QString path(const QString& name) const { return folder.filePath(name); }
  FileResult copy(const QVariantMap& reviewed, const QString& name = "copy.m4a") {
    return saveMp4ChapterListCopy(reviewed, path(name), cancel);
  }
  QStringList leftovers() const {
    QStringList names;
    for (QDirIterator it(folder.path(), {".sonmill-*"}, QDir::Files | QDir::Hidden); it.hasNext();) names.append(it.next());
    return names;
  }

  QTemporaryDir folder;
  QString source;
  QVariantMap request;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

TEST_F(ChapterListCopy, RebuildsTheListBehindAnUntouchedSource) {
  const QByteArray before = fileBytes(source);
  // The request comes back from the window with its integers as doubles.
  QJSEngine engine;
  const QVariantMap roundTrip = engine.toScriptValue(request).toVariant().toMap();
  const FileResult result = copy(roundTrip);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(result.published);
  EXPECT_EQ(result.outputPath, path("copy.m4a"));
  EXPECT_EQ(fileBytes(source), before);
  EXPECT_TRUE(leftovers().isEmpty());

  const QByteArray copied = fileBytes(path("copy.m4a"));
  const qint64 m = request.value("moovOffset").toLongLong();
  const qint64 n = request.value("moovSize").toLongLong();
  const qint64 s = before.size();
  EXPECT_EQ(copied.size(), request.value("expectedOutputSize").toLongLong());
  EXPECT_EQ(copied.left(m), before.left(m));
  EXPECT_EQ(copied.mid(m + n, s - m - n), before.mid(m + n, s - m - n));
  EXPECT_EQ(qFromBigEndian<quint32>(copied.constData() + m), n);
  EXPECT_EQ(copied.mid(m + 4, 4), "free");
  EXPECT_EQ(copied.mid(m + 8, n - 8), QByteArray(n - 8, '\0'));
  EXPECT_EQ(copied.mid(s + 4, 4), "moov");

  const QVariantMap report = result.structureReport;
  EXPECT_EQ(report.value("path"), path("copy.m4a"));
  EXPECT_EQ(report.value("chapterTimeline").toMap().value("status"), "passed");
  EXPECT_EQ(report.value("sourceSha256"), QString::fromLatin1(Sha256::hash(copied).toHex()));
}

// With the movie atom first, the media atom and every chunk offset stay put.
TEST_F(ChapterListCopy, MovieBeforeMediaKeepsTheMediaInPlace) {
  prepare({"-movflags", "+faststart"});
  const QByteArray before = fileBytes(source);
  const qint64 m = request.value("moovOffset").toLongLong();
  const qint64 n = request.value("moovSize").toLongLong();
  ASSERT_LT(m, atomOffset(before, "mdat"));
  const FileResult result = copy(request);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  const QByteArray copied = fileBytes(path("copy.m4a"));
  EXPECT_EQ(copied.mid(m + n, before.size() - m - n), before.mid(m + n));
  EXPECT_EQ(copied.mid(m + 4, 4), "free");
  EXPECT_EQ(result.structureReport.value("chapterTimeline").toMap().value("status"), "passed");
}

TEST_F(ChapterListCopy, DestinationRules) {
  ASSERT_TRUE(writeBytes(path("taken.m4a"), "x"));
  ASSERT_TRUE(QFile::link(path("nowhere.m4a"), path("broken.m4a")));
  const char* const rule = "Choose a new same-format file in an existing folder; existing files and links are protected.";
  for (const char* name : {"copy.mp4", "taken.m4a", "broken.m4a", "song.m4a", "missing/copy.m4a"}) {
    EXPECT_EQ(copy(request, name).message, rule) << name;
  }
  EXPECT_TRUE(copy(request, "copy.M4A").ok);
}

TEST_F(ChapterListCopy, RefusesWhatWasNotReviewed) {
  QVariantMap unreviewed = request;
  unreviewed.remove("reviewed");
  EXPECT_EQ(copy(unreviewed).message, "A reviewed MP4 chapter-list plan is required.");
  QVariantMap edited = request;
  QVariantList entries = edited.value("targetEntries").toList();
  QVariantMap first = entries[0].toMap();
  first.insert("title", "Uno");
  entries[0] = first;
  edited.insert("targetEntries", entries);
  EXPECT_EQ(copy(edited).message, "The MP4 source or chapter repair plan changed. Review it again.");
  QVariantMap cancelled = request;
  cancel->store(true);
  EXPECT_EQ(copy(cancelled).message, kCancelledMessage);
  EXPECT_FALSE(QFile::exists(path("copy.m4a")));
}

TEST_F(ChapterListCopy, AudioByteChangedAfterReviewIsRefused) {
  QByteArray bytes = fileBytes(source);
  const qsizetype mdat = atomOffset(bytes, "mdat");
  bytes[mdat + 64] = static_cast<char>(bytes[mdat + 64] ^ 0x01);
  ASSERT_TRUE(writeBytes(source, bytes));
  // The new fingerprint changes the plan, unless the strict decode already
  // refuses the damaged audio.
  const QString message = copy(request).message;
  EXPECT_TRUE(message == "The MP4 source or chapter repair plan changed. Review it again." ||
              message.startsWith("Repair requires a complete checked MP4"))
      << message.toStdString();
  EXPECT_FALSE(QFile::exists(path("copy.m4a")));
}

TEST_F(ChapterListCopy, DestinationThatAppearsMeanwhileIsNeverReplaced) {
  ToolPath tools;
  tools.real("ffprobe");
  // Once the staged copy is decoded, another program takes the name.
  tools.script("ffmpeg", "case \"$*\" in *.sonmill-mp4-*) printf theirs > '" + path("copy.m4a").toUtf8() +
                             "';; esac\nexec /usr/bin/ffmpeg \"$@\"");
  const FileResult result = copy(request);
  EXPECT_EQ(result.message, "Could not publish the new copy without replacing an existing file.");
  EXPECT_EQ(fileBytes(path("copy.m4a")), "theirs");
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ChapterListCopy, CancelDuringTheCopyLeavesNothing) {
  ToolPath tools;
  tools.real("ffprobe");
  // Cancelled while the staged copy is checked.
  tools.script("ffmpeg", "case \"$*\" in *.sonmill-mp4-*) exec /bin/sleep 600;; esac\nexec /usr/bin/ffmpeg \"$@\"");
  std::thread canceller([this] {
    for (int i = 0; i < 600 && leftovers().isEmpty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel->store(true);
  });
  const FileResult result = copy(request);
  canceller.join();
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.message, kCancelledMessage);
  EXPECT_TRUE(leftovers().isEmpty());
  EXPECT_FALSE(QFile::exists(path("copy.m4a")));
}

TEST(CanonicalRequests, CompareByValueNotByType) {
  const QVariantMap plan{{"a", qint64(3)}, {"b", quint64(4)}, {"c", QVariantList{1.5, quint32(2)}}, {"reviewed", false}};
  QVariantMap returned{{"a", 3.0}, {"b", 4.0}, {"c", QVariantList{1.5, 2.0}}, {"reviewed", true}};
  EXPECT_EQ(canonicalMp4Request(plan), canonicalMp4Request(returned));
  returned.insert("a", 3.5);
  EXPECT_NE(canonicalMp4Request(plan), canonicalMp4Request(returned));
}

}  // namespace
}  // namespace sonmill::testing
