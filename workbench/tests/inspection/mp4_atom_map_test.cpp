// The MP4 atom map over byte-built files: nodes, chapter models and the
// verdict of every stop.
#include "inspection/mp4_atom_map.h"
#include "inspection/mp4_fixtures.h"
#include "support/media_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

class AtomMap : public ::testing::Test {
 protected:
  QVariantMap map(const QByteArray& bytes, const QString& format = "Mp4") {
    const QString path = folder.filePath("a.mp4");
    EXPECT_TRUE(writeBytes(path, bytes));
    return inspectMp4AtomMap(path, format, cancel);
  }
  static QStringList column(const QVariantMap& result, const char* key) {
    QStringList values;
    for (const QVariant& node : result.value("nodes").toList()) values.append(node.toMap().value(key).toString());
    return values;
  }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

const QByteArray kFtyp = atom("ftyp", QByteArray("M4A \0\0\0\0", 8));

TEST_F(AtomMap, MapsAtomsAndBothChapterRepresentations) {
  const QByteArray file = kFtyp +
                          atom("moov", atom("udta", chpl({{0, "Intro"}, {12345678, "Verse"}})) +
                                           atom("trak", chapRef({2, 7}) + atom("mdia", QByteArray()))) +
                          atom("\xA9nam", "x") + atom("mdat", "data");
  const QVariantMap result = map(file);
  EXPECT_EQ(result.value("status"), "passed");
  EXPECT_EQ(result.value("topologyStatus"), "passed");
  EXPECT_EQ(result.value("detail"), "14 bounded atoms inspected; payloads are not universally validated.");
  EXPECT_EQ(column(result, "type"), QStringList({"ftyp", "moov", "udta", "chpl", "chpl-entry", "chpl-entry", "trak",
                                                 "tref", "chap", "chap-ref", "chap-ref", "mdia", "0xa96e616d", "mdat"}));
  EXPECT_EQ(column(result, "parent"),
            QStringList({"-1", "-1", "1", "2", "3", "3", "1", "6", "7", "8", "8", "6", "-1", "-1"}));
  EXPECT_EQ(column(result, "depth"), QStringList({"0", "0", "1", "2", "3", "3", "1", "2", "3", "4", "4", "2", "0", "0"}));
  const QVariantList nodes = result.value("nodes").toList();
  EXPECT_EQ(nodes[0].toMap().value("label"), "ftyp \u00B7 16 bytes");
  EXPECT_EQ(nodes[0].toMap().value("sizeEncoding"), "standard");
  EXPECT_EQ(nodes[3].toMap().value("detail"), "Nero chapter list \u00B7 2 entries");
  EXPECT_EQ(nodes[5].toMap().value("label"), "Chapter 2 \u00B7 1.235 s \u00B7 Verse");
  EXPECT_EQ(nodes[5].toMap().value("size"), qint64(14));
  EXPECT_EQ(nodes[8].toMap().value("detail"), "Chapter track reference \u00B7 IDs 2, 7");
  EXPECT_EQ(nodes[10].toMap().value("label"), "Chapter track ID 7");
  EXPECT_FALSE(nodes[10].toMap().contains("sizeEncoding"));

  const QVariantList models = result.value("chapterModels").toList();
  ASSERT_EQ(models.size(), 2);
  const QVariantMap nero = models[0].toMap();
  EXPECT_EQ(nero.value("kind"), "nero-chpl");
  EXPECT_EQ(nero.value("path"), "moov/udta/chpl");
  EXPECT_EQ(nero.value("status"), "parsed");
  EXPECT_EQ(nero.value("version"), 0);
  EXPECT_EQ(nero.value("chapters").toList().value(1).toMap().value("start100ns").toULongLong(), 12345678u);
  const QVariantMap reference = models[1].toMap();
  EXPECT_EQ(reference.value("path"), "moov/trak/tref/chap");
  EXPECT_EQ(reference.value("trackIds"), QVariantList({2u, 7u}));
  EXPECT_EQ(reference.value("count"), 2);
}

struct VerdictCase {
  const char* name;
  QByteArray bytes;
  const char* status;
  const char* topology;  // empty: no walk ran
  QString detail;
};

TEST_F(AtomMap, EveryStopHasItsVerdict) {
  QByteArray deep = atom("free", "xy");
  for (int i = 0; i < 12; ++i) deep = atom("moov", deep);
  QByteArray many;
  for (int i = 0; i < 1025; ++i) many += atom("free", QByteArray());
  const QByteArray withMeta = atom("moov", atom("meta", be32(0) + atom("hdlr", "h")));
  const VerdictCase cases[] = {
      {"to-end at file level", kFtyp + be32(0) + "mdat" + "rest", "passed", "passed",
       "2 bounded atoms inspected; payloads are not universally validated."},
      {"extended size", kFtyp + be32(1) + "mdat" + be64(20) + "abcd", "passed", "passed",
       "2 bounded atoms inspected; payloads are not universally validated."},
      {"meta children after version bytes", withMeta, "passed", "passed",
       "3 bounded atoms inspected; payloads are not universally validated."},
      {"to-end inside a container", atom("moov", be32(0) + "free"), "failed", "failed",
       "MP4 zero-size atom is not at file level"},
      {"size field 4", kFtyp + be32(4) + "free", "failed", "failed", "MP4 atom free exceeds its parent at byte 16"},
      {"uuid of 20 bytes", be32(20) + "uuid" + QByteArray(12, 'u'), "failed", "failed",
       "MP4 atom uuid exceeds its parent at byte 0"},
      {"past its parent", atom("moov", be32(30) + "trak"), "failed", "failed",
       "MP4 atom trak exceeds its parent at byte 8"},
      {"hex type in message", kFtyp + be32(99) + "\xA9too", "failed", "failed",
       "MP4 atom 0xa9746f6f exceeds its parent at byte 16"},
      {"truncated header", kFtyp + "abc", "failed", "failed", "Truncated MP4 atom header at byte 16"},
      {"truncated extended size", kFtyp + be32(1) + "mdat" + "abc", "failed", "failed",
       "Truncated MP4 extended atom size"},
      {"meta too short", atom("meta", "ab"), "failed", "failed", "Truncated MP4 meta version/flags"},
      // A QuickTime-style meta has no version bytes, so its first child is misread.
      {"QuickTime meta", atom("moov", atom("meta", atom("hdlr", QByteArray(12, 'h')))), "failed", "failed",
       "MP4 atom hhhh exceeds its parent at byte 20"},
      {"empty reference", atom("trak", atom("tref", atom("chap", QByteArray()))), "failed", "failed",
       "Invalid MP4 tref/chap track-reference extent"},
      {"6-byte reference", atom("trak", atom("tref", atom("chap", "abcdef"))), "failed", "failed",
       "Invalid MP4 tref/chap track-reference extent"},
      {"1,028-byte reference", atom("trak", atom("tref", atom("chap", QByteArray(1028, '\1')))), "failed", "failed",
       "Invalid MP4 tref/chap track-reference extent"},
      {"12 levels", deep, "passed", "passed", "13 bounded atoms inspected; payloads are not universally validated."},
      {"payload below level 12", atom("moov", deep), "unverified", "failed",
       "MP4 atom nesting exceeds the 12-level inspection bound"},
      {"1,025 atoms", many, "unverified", "failed", "MP4 atom display exceeds the 1,024-node bound"},
      {"lower-case label", kFtyp, "unverified", "", "No byte-level atom map for this format."},
      {"empty file", QByteArray(), "unverified", "", "MP4 file is unreadable or outside the 4 GiB limit."},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantMap result = map(c.bytes, QString(c.name) == "lower-case label" ? "mp4" : "Mp4");
    EXPECT_EQ(result.value("status").toString(), c.status);
    EXPECT_EQ(result.value("topologyStatus").toString(), c.topology);
    EXPECT_EQ(result.value("detail").toString(), c.detail);
  }
}

TEST_F(AtomMap, BoundsKeepWhatWasGathered) {
  QByteArray many;
  for (int i = 0; i < 1100; ++i) many += atom("free", QByteArray());
  EXPECT_EQ(map(many).value("nodes").toList().size(), 1024);
  const QVariantMap refs = map(atom("trak", atom("tref", atom("chap", QByteArray(1024, '\1')))));
  EXPECT_EQ(refs.value("chapterModels").toList().value(0).toMap().value("count"), 256);

  cancel->store(true);
  const QVariantMap cancelled = map(kFtyp);
  EXPECT_EQ(cancelled.value("status"), "unverified");
  EXPECT_EQ(cancelled.value("detail"), "Cancelled MP4 atom inspection");
}

TEST_F(AtomMap, MalformedChapterListsAreReportedAndTheWalkGoesOn) {
  QByteArray version2 = chpl({{0, "A"}});
  version2[8] = 2;
  QByteArray version1 = atom("chpl", QByteArray(1, '\1') + QByteArray(7, '\0') + char(1) + be64(5) + char(1) + "A");
  const struct {
    const char* name;
    QByteArray chapterList;
    const char* status;
    const char* model;
    const char* problem;
    int chapters;
  } cases[] = {
      {"version 1", version1, "passed", "parsed", "", 1},
      {"zero chapters", atom("chpl", QByteArray(5, '\0')), "passed", "parsed", "", 0},
      {"version 2", version2, "unverified", "unverified", "", 0},
      {"starts out of order", chpl({{50, "A"}, {10, "B"}}), "failed", "corrupt",
       "MP4 chpl chapter starts are out of order at entry 2", 1},
      {"equal starts", chpl({{50, "A"}, {50, "B"}}), "passed", "parsed", "", 2},
      {"invalid UTF-8", chpl({{0, "\xC3"}}), "failed", "corrupt", "Invalid MP4 chpl title text at entry 1", 0},
      {"NUL in title", chpl({{0, QByteArray("a\0b", 3)}}), "failed", "corrupt", "Invalid MP4 chpl title text at entry 1",
       0},
      {"trailing bytes", atom("chpl", chpl({{0, "A"}}).mid(8) + "z"), "failed", "corrupt",
       "MP4 chpl has unexpected trailing bytes", 1},
      {"title past the atom", atom("chpl", chpl({{0, "Long"}}).mid(8).chopped(2)), "failed", "corrupt",
       "MP4 chpl title exceeds its atom at entry 1", 0},
      {"short header", atom("chpl", "abc"), "failed", "corrupt", "Truncated MP4 chpl chapter-list header at byte 16", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantMap result = map(atom("udta", c.chapterList) + atom("mdat", "x"));
    EXPECT_EQ(result.value("status"), c.status);
    EXPECT_EQ(column(result, "type").last(), "mdat");
    const QVariantMap model = result.value("chapterModels").toList().value(0).toMap();
    EXPECT_EQ(model.value("status"), c.model);
    EXPECT_EQ(model.value("chapters").toList().size(), c.chapters);
    const QVariantMap node = result.value("nodes").toList().value(1).toMap();
    EXPECT_EQ(node.value("problem").toBool(), *c.problem != '\0');
    if (*c.problem) {
      EXPECT_EQ(node.value("detail"), c.problem);
      EXPECT_EQ(model.value("offset"), node.value("offset"));
      EXPECT_EQ(result.value("detail"), "MP4 atom extents are bounded, but a chapter-list payload is malformed.");
    }
  }
}

TEST_F(AtomMap, FifosAndLinksAreRefusedWithoutBlocking) {
  const QString fifo = folder.filePath("fifo.mp4");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString link = folder.filePath("link.mp4");
  ASSERT_TRUE(writeBytes(folder.filePath("real.mp4"), kFtyp));
  ASSERT_TRUE(QFile::link(folder.filePath("real.mp4"), link));
  for (const QString& path : {fifo, link})
    EXPECT_EQ(inspectMp4AtomMap(path, "Mp4", cancel).value("detail"),
              "MP4 file is unreadable or outside the 4 GiB limit.");
}

TEST_F(AtomMap, SizeLimitsAreExact) {
  const QString path = folder.filePath("big.mp4");
  QFile big(path);
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(4294967296LL));
  big.close();
  EXPECT_EQ(inspectMp4AtomMap(path, "Mp4", cancel).value("status"), "passed");
  ASSERT_TRUE(QFile::resize(path, 4294967297LL));
  EXPECT_EQ(inspectMp4AtomMap(path, "Mp4", cancel).value("detail"),
            "MP4 file is unreadable or outside the 4 GiB limit.");
}

}  // namespace
}  // namespace sonmill::testing
