// The chapter atom rebuilders over small original atoms: what each accepts,
// the bytes it builds and the sentence of each refusal.
#include "inspection/mp4_fixtures.h"
#include "structure/mp4_atom_rebuild.h"
#include "structure/mp4_chapter_atoms.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace sonmill::testing {
namespace {

QByteArray fullAtom(const QByteArray& type, const QByteArray& body, quint32 flags = 0) {
  return atom(type, be32(flags) + body);
}

QVariantMap entry(const QString& title, double start) { return {{"title", title}, {"startTime", start}}; }

const char* const kListBounds = "A proposed chapter title or start time exceeds the MP4 list bounds.";

TEST(ChapterListRebuild, KeepsVersionAndFlagsAndWritesEveryEntry) {
  const QByteArray empty = atom("chpl", QByteArray("\x00\x00\x00\x07", 4) + char(0));
  QString message;
  EXPECT_EQ(rebuildMp4ChapterList(empty, {}, message), empty);
  const QByteArray rebuilt = rebuildMp4ChapterList(empty, {entry("Intro", 1.5), entry("Verse", 2.00000005)}, message);
  EXPECT_EQ(rebuilt, atom("chpl", QByteArray("\x00\x00\x00\x07", 4) + char(2) + be64(15000000) + char(5) + "Intro" +
                                      be64(20000001) + char(5) + "Verse"));
  EXPECT_EQ(rebuilt.size(), 41);
  const QByteArray versionOne = atom("chpl", QByteArray("\x01\x00\x00\x00\xAA\xBB\xCC\xDD", 8) + char(0));
  const QByteArray one = rebuildMp4ChapterList(versionOne, {entry("Intro", 0), entry("Verse", 1)}, message);
  EXPECT_EQ(one.size(), 45);
  EXPECT_EQ(one.mid(8, 8), versionOne.mid(8, 8));
  EXPECT_TRUE(message.isEmpty());
}

struct ListCase {
  const char* name;
  QByteArray original;
  QVariantList entries;
  const char* message;  // empty: accepted
};

const QByteArray kVersionZero = atom("chpl", QByteArray(4, '\0') + char(0));

QByteArray sizedWrongly() {
  QByteArray bytes = atom("chpl", QByteArray(4, '\0') + char(0) + QByteArray(26, '\0'));
  bytes[3] = char(40);  // 39 bytes given
  return bytes;
}

const ListCase kLists[] = {
    {"Title255Bytes", kVersionZero, {entry(QString(255, 'a'), 0)}, ""},
    {"Title256Bytes", kVersionZero, {entry(QString(256, 'a'), 0)}, kListBounds},
    {"TitleWithZero", kVersionZero, {entry(QString("a") + QChar(0), 0)}, kListBounds},
    {"MultibyteTitleOverBound", kVersionZero, {entry(QString(128, QChar(0xE9)), 0)}, kListBounds},
    {"LatestStart", kVersionZero, {entry("a", 900000000000.0)}, ""},
    {"StartTooLate", kVersionZero, {entry("a", 900000000000.5)}, kListBounds},
    {"NegativeStart", kVersionZero, {entry("a", -0.1)}, kListBounds},
    {"InfiniteStart", kVersionZero, {entry("a", std::numeric_limits<double>::infinity())}, kListBounds},
    {"NotANumberStart", kVersionZero, {entry("a", std::numeric_limits<double>::quiet_NaN())}, kListBounds},
    {"VersionOneTooShort", atom("chpl", QByteArray("\x01\x00\x00\x00\x00\x00\x00", 7) + char(0)), {},
     "Unsupported chapter-list version."},
    {"VersionTwo", atom("chpl", QByteArray("\x02\x00\x00\x00", 4) + char(0)), {}, "Unsupported chapter-list version."},
    {"SizeFieldDiffers", sizedWrongly(), {}, "Original chapter-list atom changed."},
    {"OtherType", atom("chpx", QByteArray(4, '\0') + char(0)), {}, "Original chapter-list atom changed."},
    {"TooShort", QByteArray(12, '\0'), {}, "Original chapter-list atom changed."},
};

class ChapterListRefusals : public ::testing::TestWithParam<ListCase> {};

TEST_P(ChapterListRefusals, NameTheFirstFailedCondition) {
  const ListCase& c = GetParam();
  QString message;
  const QByteArray rebuilt = rebuildMp4ChapterList(c.original, c.entries, message);
  EXPECT_EQ(message.toStdString(), c.message);
  EXPECT_EQ(rebuilt.isEmpty(), !message.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Atoms, ChapterListRefusals, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableRebuilds, ChunkOffsetsKeepTheirWidth) {
  const QByteArray stco = fullAtom("stco", be32(1) + be32(100));
  const QByteArray co64 = fullAtom("co64", be32(1) + be64(100));
  QString message;
  EXPECT_EQ(rebuildMp4ChunkOffsets(stco, false, 4294967295ULL, message), fullAtom("stco", be32(1) + be32(4294967295U)));
  EXPECT_TRUE(rebuildMp4ChunkOffsets(stco, false, 4294967296ULL, message).isEmpty());
  EXPECT_EQ(message, "Original chapter chunk-offset atom changed or the rebuilt offset is unsupported.");
  EXPECT_EQ(rebuildMp4ChunkOffsets(co64, true, 4294967296ULL, message), fullAtom("co64", be32(1) + be64(4294967296ULL)));
  message.clear();
  EXPECT_TRUE(rebuildMp4ChunkOffsets(stco, true, 8, message).isEmpty());
  EXPECT_TRUE(rebuildMp4ChunkOffsets(fullAtom("stco", be32(1) + be32(100), 1), false, 8, message).isEmpty());
}

TEST(TableRebuilds, SampleToChunkTakesOneTo512Samples) {
  const QByteArray stsc = fullAtom("stsc", be32(1) + be32(1) + be32(3) + be32(1));
  const char* const refused = "Original chapter sample-to-chunk atom changed or the target count is unsupported.";
  for (const auto& [count, accepted] : {std::pair{1, true}, {512, true}, {0, false}, {513, false}}) {
    QString message;
    const QByteArray rebuilt = rebuildMp4SampleToChunk(stsc, count, message);
    EXPECT_EQ(!rebuilt.isEmpty(), accepted) << count;
    if (accepted) {
      EXPECT_EQ(rebuilt, fullAtom("stsc", be32(1) + be32(1) + be32(count) + be32(1)));
    } else {
      EXPECT_EQ(message, refused);
    }
  }
  QString message;
  EXPECT_TRUE(rebuildMp4SampleToChunk(fullAtom("stsc", be32(1) + be32(1) + be32(3) + be32(1), 1), 3, message).isEmpty());
  EXPECT_EQ(message, refused);
}

TEST(TableRebuilds, SampleSizesAreListedOneByOne) {
  const QByteArray stsz = fullAtom("stsz", be32(21) + be32(2));
  QString message;
  EXPECT_EQ(rebuildMp4SampleSizes(stsz, {14, 2, 4096}, message),
            fullAtom("stsz", be32(0) + be32(3) + be32(14) + be32(2) + be32(4096)));
  EXPECT_EQ(rebuildMp4SampleSizes(stsz, {14, 2, 4096}, message).size(), 32);
  struct Case {
    QVariantList sizes;
    const char* message;
  };
  const Case refusals[] = {{{}, "The rebuilt chapter sample count is outside the supported bound."},
                           {QVariantList(513, 14), "The rebuilt chapter sample count is outside the supported bound."},
                           {{14, 1}, "A rebuilt chapter sample size is outside the supported bound."},
                           {{4097}, "A rebuilt chapter sample size is outside the supported bound."},
                           {{-14}, "A rebuilt chapter sample size is outside the supported bound."}};
  for (const Case& c : refusals) {
    QString text;
    EXPECT_TRUE(rebuildMp4SampleSizes(stsz, c.sizes, text).isEmpty());
    EXPECT_EQ(text, c.message);
  }
  EXPECT_TRUE(rebuildMp4SampleSizes(stsz.left(19), {14}, message).isEmpty());
  EXPECT_EQ(message, "Original chapter size atom changed.");
}

TEST(TableRebuilds, TimingMergesEqualNeighbours) {
  const QByteArray stts = fullAtom("stts", be32(1) + be32(2) + be32(1000));
  QString message;
  const QByteArray rebuilt = rebuildMp4SampleTiming(stts, {1000, 1000, 1000, 250, 1000}, message);
  EXPECT_EQ(rebuilt, fullAtom("stts", be32(3) + be32(3) + be32(1000) + be32(1) + be32(250) + be32(1) + be32(1000)));
  EXPECT_EQ(rebuilt.size(), 40);
  for (const QVariantList& durations : {QVariantList{1000, 0}, QVariantList{4294967296.0}}) {
    QString text;
    EXPECT_TRUE(rebuildMp4SampleTiming(stts, durations, text).isEmpty());
    EXPECT_EQ(text, "A proposed chapter duration exceeds the MP4 timing bounds.");
  }
  // A header-only placeholder of the planned size is enough to learn the size.
  QByteArray placeholder(24, '\0');
  putBigEndian32(placeholder, 0, 24);
  placeholder.replace(4, 4, "stts");
  EXPECT_EQ(rebuildMp4SampleTiming(placeholder, {5, 5}, message).size(), 24);
  EXPECT_TRUE(rebuildMp4SampleTiming(fullAtom("stts", be32(0) + be32(0), 1), {5}, message).isEmpty());
  EXPECT_EQ(message, "Original chapter timing atom changed.");
}

TEST(ChapterListComparison, ToleratesFiveMilliseconds) {
  const QVariantList readBack{QVariantMap{{"title", "A"}, {"start100ns", 12345000}}};
  EXPECT_TRUE(chapterListMatches(readBack, {entry("A", 1.239)}));
  EXPECT_FALSE(chapterListMatches(readBack, {entry("A", 1.2396)}));
  EXPECT_FALSE(chapterListMatches(readBack, {entry("B", 1.2345)}));
  EXPECT_FALSE(chapterListMatches(readBack, {}));
  EXPECT_TRUE(chapterListMatches({}, {}));
}

// Random originals and arguments: never a crash, and always either a whole
// atom whose size field is its length or one sentence.
TEST(AtomRebuildNoise, AnswersWithAnAtomOrOneSentence) {
  std::mt19937 random(75);
  const char* const types[] = {"chpl", "stco", "co64", "stsc", "stsz", "stts"};
  for (int round = 0; round < 20000; ++round) {
    std::string original(random() % 48, '\0');
    for (char& byte : original) byte = static_cast<char>(random() % 4 == 0 ? random() : 0);
    if (original.size() >= 8) {
      atoms::putBigEndian32(original, 0, random() % 2 ? static_cast<std::uint32_t>(original.size()) : random());
      original.replace(4, 4, types[random() % 6]);
    }
    std::vector<std::uint64_t> values(random() % 5);
    for (auto& value : values) value = random() % 3 == 0 ? random() : random() % 5000;
    std::vector<atoms::ChapterEntry> entries(values.size());
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = {std::string(values[i] % 300, 'x'), values[i] / 7.0};
    std::string message;
    std::string atom;
    switch (round % 5) {
      case 0: atom = atoms::rebuildChapterList(original, entries, message); break;
      case 1: atom = atoms::rebuildChunkOffsets(original, random() % 2, random(), message); break;
      case 2: atom = atoms::rebuildSampleToChunk(original, random() % 600, message); break;
      case 3: atom = atoms::rebuildSampleSizes(original, values, message); break;
      default: atom = atoms::rebuildSampleTiming(original, values, message); break;
    }
    if (atom.empty()) {
      EXPECT_FALSE(message.empty());
      EXPECT_EQ(message.back(), '.');
    } else {
      EXPECT_EQ(atoms::bigEndian32(atom, 0), atom.size());
    }
  }
}

}  // namespace
}  // namespace sonmill::testing
