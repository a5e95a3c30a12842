// The inspections on files that ffmpeg writes, through the test driver, and
// every byte prefix of a chaptered MP4 walked in process.
#include "inspection/chapter_track.h"
#include "inspection/dff_identity.h"
#include "inspection/elementary_frames.h"
#include "inspection/mp4_atom_map.h"
#include "media/regular_file.h"
#include "support/media_fixtures.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace sonmill::testing {
namespace {

bool ffmpeg(const QStringList& arguments) {
  QProcess process;
  process.start("/usr/bin/ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QVariantMap check(const QStringList& arguments) {
  QProcess driver;
  driver.start(SONMILL_INSPECT_CHECK, arguments);
  if (!driver.waitForFinished(30000) || driver.exitCode() != 0) return {};
  return QJsonDocument::fromJson(driver.readAllStandardOutput()).object().toVariantMap();
}

class RealFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }

  // One second of tone with two chapters, as ffmpeg writes an M4A.
  QString chapteredM4a() {
    const QString meta = path("meta.txt");
    EXPECT_TRUE(writeBytes(meta,
                           ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\ntitle=Intro\n"
                           "[CHAPTER]\nTIMEBASE=1/1000\nSTART=500\nEND=1000\ntitle=Verse \xC3\xA9\n"));
    const QString file = path("a.m4a");
    EXPECT_TRUE(ffmpeg({"-f", "lavfi", "-i", "sine=duration=1", "-i", meta, "-map_metadata", "1", "-map_chapters", "1",
                        "-c:a", "aac", file}));
    return file;
  }

  QTemporaryDir folder;
};

TEST_F(RealFiles, DriverReportsEachInspection) {
  const QVariantMap mp4 = check({"mp4", chapteredM4a()});
  EXPECT_EQ(mp4.value("containerLayout").toMap().value("status"), "passed");
  const QVariantMap samples = mp4.value("chapterSamples").toMap();
  EXPECT_EQ(samples.value("status"), "passed") << samples.value("detail").toString().toStdString();
  QStringList titles;
  for (const QVariant& sample : samples.value("samples").toList()) titles.append(sample.toMap().value("title").toString());
  EXPECT_EQ(titles, QStringList({"Intro", "Verse \u00E9"}));

  ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "mp2", "-b:a", "192k", path("a.mp2")}));
  const QVariantMap mp2 = check({"frames", path("a.mp2"), "0", "MP2"});
  EXPECT_TRUE(mp2.value("framed").toBool()) << mp2.value("message").toString().toStdString();
  EXPECT_EQ(mp2.value("endOffset").toLongLong(), QFileInfo(path("a.mp2")).size());

  ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "sine=duration=1", path("a.tta")}));
  const QVariantMap tta = check({"frames", path("a.tta"), "0", "TTA"});
  EXPECT_TRUE(tta.value("framed").toBool()) << tta.value("message").toString().toStdString();
  EXPECT_TRUE(tta.value("apeTrailer").toBool());

  const QVariantMap technical = check({"technical", path("a.tta")});
  EXPECT_EQ(technical.value("codec"), "tta");
  EXPECT_EQ(technical.value("durationMs").toLongLong(), 1000);

  const QVariantMap dff = check({"dff", path("a.tta")});
  EXPECT_EQ(dff.value("identity"), "");
  EXPECT_EQ(dff.value("identityMessage"), "Invalid DFF Form.");
}

TEST_F(RealFiles, NoPrefixOfAChapteredMp4Passes) {
  const QByteArray whole = fileBytes(chapteredM4a());
  ASSERT_GT(whole.size(), 1000);
  const QString prefix = path("prefix.m4a");
  const auto cancel = std::make_shared<JobCancelFlag>(false);
  for (qint64 size = 0; size < whole.size(); ++size) {
    ASSERT_TRUE(writeBytes(prefix, whole.left(size)));
    const QVariantMap layout = inspectMp4AtomMap(prefix, "Mp4", cancel);
    EXPECT_NE(verifyMp4ChapterTrack(prefix, layout, cancel).value("status"), "passed") << size;
  }
}

// Damaged copies of real files: a few bytes overwritten, or the file cut
// short; every inspection ends in a verdict or one sentence.
TEST_F(RealFiles, DamagedCopiesEndInAVerdictOrASentence) {
  ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "sine=duration=0.2", "-c:a", "mp2", path("a.mp2")}));
  ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "sine=duration=0.2", path("a.tta")}));
  QByteArray dff("FRM8\0\0\0\0\0\0\0\x3C" "DSD "
                 "PROP\0\0\0\0\0\0\0\x14" "SND FS  \0\0\0\0\0\0\0\x04\0\x2B\x11\0"
                 "DSD \0\0\0\0\0\0\0\x0C" "ssssssssssss", 72);
  const struct {
    QByteArray bytes;
    const char* label;
  } sources[] = {{fileBytes(chapteredM4a()), "Mp4"},
                 {fileBytes(path("a.mp2")), "MP2"},
                 {fileBytes(path("a.tta")), "TTA"},
                 {dff, "DFF"}};
  const auto cancel = std::make_shared<JobCancelFlag>(false);
  const QString copy = path("damaged");
  QString wholeMessage;
  ASSERT_TRUE(writeBytes(copy, dff));
  ASSERT_TRUE(findDffSoundChunk(copy, cancel, wholeMessage)) << wholeMessage.toStdString();
  const QStringList statuses{"passed", "failed", "unverified", "absent"};
  std::mt19937 random(76);
  for (const auto& source : sources) {
    SCOPED_TRACE(source.label);
    for (int round = 0; round < 400; ++round) {
      QByteArray bytes = source.bytes;
      if (round % 4 == 3) {
        bytes.truncate(random() % bytes.size());
      } else {
        for (int flips = 1 + round % 3; flips > 0; --flips) bytes[random() % bytes.size()] = char(random());
      }
      ASSERT_TRUE(writeBytes(copy, bytes));
      QString message;

      if (QByteArray(source.label) == "Mp4") {
        const QVariantMap layout = inspectMp4AtomMap(copy, "Mp4", cancel);
        EXPECT_TRUE(statuses.contains(layout.value("status").toString())) << round;
        EXPECT_TRUE(statuses.contains(verifyMp4ChapterTrack(copy, layout, cancel).value("status").toString()));
      } else if (QByteArray(source.label) == "DFF") {
        const QByteArray identity = readDffIdentity(copy, cancel, message);
        EXPECT_NE(identity.isEmpty(), message.isEmpty()) << round;
        message.clear();
        const bool found = findDffSoundChunk(copy, cancel, message).has_value();
        EXPECT_NE(found, !message.isEmpty()) << round;
      } else {
        const auto file = kolo::core::RegularFile::open(copy.toStdString());
        ASSERT_TRUE(file);
        const ElementaryFrameReport report = checkElementaryFrames(*file, 0, source.label, cancel, message);
        EXPECT_NE(report.framed, !message.isEmpty()) << round;
        EXPECT_LE(report.endOffset, bytes.size()) << round;
      }
    }
  }
}

}  // namespace
}  // namespace sonmill::testing
