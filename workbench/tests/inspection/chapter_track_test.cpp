// The chapter track verification over byte-built MP4 files: one text track
// referenced by the audio track, varied one table at a time.
#include "inspection/chapter_track.h"
#include "inspection/mp4_atom_map.h"
#include "inspection/mp4_fixtures.h"
#include "support/media_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace sonmill::testing {
namespace {

QByteArray fullAtom(const QByteArray& type, const QByteArray& body) { return atom(type, be32(0) + body); }

QByteArray textSample(const QByteArray& title, const QByteArray& tail = {}) {
  QByteArray sample(2, '\0');
  qToBigEndian<quint16>(title.size(), sample.data());
  return sample + title + tail;
}

struct TrackParts {
  quint32 referenced = 2;
  QList<quint32> referenceIds{2};
  int tkhdVersion = 0;
  QList<QByteArray> samples{textSample("Intro"), textSample("Verse"), textSample("Chorus")};
  QList<QPair<quint32, quint32>> stts{{3, 5000}};
  QList<std::array<quint32, 3>> stsc{{1, 1, 1}};
  quint32 fixedSize = 0;
  int chunks = 3;               // samples are spread over the chunks as stsc says
  QByteArray elst;              // an edts with this elst payload when not empty
  int mdhdVersion = 0;
  quint32 timescale = 1000;
  bool co64 = false;
  bool stcoToo = false;         // a second chunk table of the other width
  QByteArray extraStbl;
  qint64 sampleShift = 0;       // added to every chunk offset
  bool sharedChunk = false;     // every chunk offset names the first chunk
  QByteArray format = "text";
  std::function<QByteArray(const QByteArray&)> wrapMdat = [](const QByteArray& mdat) { return mdat; };

  QByteArray tkhd(quint32 id) const {
    QByteArray body(tkhdVersion == 0 ? 80 : 92, '\0');
    body[0] = char(tkhdVersion);
    qToBigEndian(id, body.data() + (tkhdVersion == 0 ? 12 : 20));
    return atom("tkhd", body);
  }

  QByteArray stbl(const QList<quint64>& chunkOffsets) const {
    const QByteArray description = be32(16) + format + QByteArray(6, '\0') + QByteArray("\x00\x01", 2);
    QByteArray table = fullAtom("stsd", be32(1) + description);
    QByteArray timing = be32(stts.size());
    for (const auto& [count, delta] : stts) timing += be32(count) + be32(delta);
    table += fullAtom("stts", timing);
    QByteArray groups = be32(stsc.size());
    for (const auto& entry : stsc) groups += be32(entry[0]) + be32(entry[1]) + be32(entry[2]);
    table += fullAtom("stsc", groups);
    QByteArray sizes = be32(fixedSize) + be32(samples.size());
    if (fixedSize == 0)
      for (const QByteArray& sample : samples) sizes += be32(sample.size());
    table += fullAtom("stsz", sizes);
    QByteArray narrow = be32(chunkOffsets.size());
    QByteArray wide = be32(chunkOffsets.size());
    for (quint64 offset : chunkOffsets) {
      narrow += be32(static_cast<quint32>(offset));
      wide += be64(offset);
    }
    if (!co64 || stcoToo) table += fullAtom("stco", narrow);
    if (co64 || stcoToo) table += fullAtom("co64", wide);
    return atom("stbl", table + extraStbl);
  }

  QByteArray file(const QList<quint64>& chunkOffsets) const {
    QByteArray mdhd(mdhdVersion == 0 ? 24 : 36, '\0');
    mdhd[0] = char(mdhdVersion);
    qToBigEndian(timescale, mdhd.data() + (mdhdVersion == 0 ? 12 : 20));
    QByteArray referenceBody;
    for (quint32 id : referenceIds) referenceBody += be32(id);
    const QByteArray audio = atom("trak", tkhd(1) + atom("tref", atom("chap", referenceBody)));
    const QByteArray chapters =
        atom("trak", tkhd(referenced) + (elst.isEmpty() ? QByteArray() : atom("edts", atom("elst", elst))) +
                         atom("mdia", atom("mdhd", mdhd) + atom("minf", stbl(chunkOffsets))));
    return atom("ftyp", "M4A ") + atom("moov", audio + chapters);
  }

  // Each chunk's first sample, walking stsc as the file will say.
  QList<int> chunkStarts() const {
    QList<int> starts;
    int sample = 0;
    for (int j = 1; j <= chunks; ++j) {
      quint32 perChunk = 1;
      for (const auto& entry : stsc)
        if (entry[0] <= static_cast<quint32>(j)) perChunk = entry[1];
      starts.append(sample);
      sample += perChunk;
    }
    return starts;
  }

  QByteArray bytes() const {
    const QList<quint64> placeholder(chunks, 0);
    const qint64 mdatData = file(placeholder).size() + 8;
    QList<qint64> sampleOffsets;
    QByteArray data;
    for (const QByteArray& sample : samples) {
      sampleOffsets.append(mdatData + data.size());
      data += sample;
    }
    QList<quint64> offsets;
    for (int start : chunkStarts())
      offsets.append(sampleOffsets.value(sharedChunk ? 0 : start, mdatData + data.size()) + sampleShift);
    return file(offsets) + wrapMdat(atom("mdat", data));
  }
};

class ChapterTrack : public ::testing::Test {
 protected:
  QVariantMap verify(const TrackParts& parts) {
    const QString path = folder.filePath("a.mp4");
    EXPECT_TRUE(writeBytes(path, parts.bytes()));
    const QVariantMap map = inspectMp4AtomMap(path, "Mp4", cancel);
    EXPECT_EQ(map.value("status"), "passed") << map.value("detail").toString().toStdString();
    return verifyMp4ChapterTrack(path, map, cancel);
  }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

TEST_F(ChapterTrack, ResolvesEverySampleOfTheReferencedTrack) {
  const QVariantMap result = verify(TrackParts());
  EXPECT_EQ(result.value("status"), "passed");
  EXPECT_EQ(result.value("detail"),
            "3 referenced text samples resolved through sample timing, chunk mapping and media bytes.");
  const QVariantList samples = result.value("samples").toList();
  ASSERT_EQ(result.value("count"), 3);
  EXPECT_EQ(samples[2].toMap().value("title"), "Chorus");
  EXPECT_EQ(samples[1].toMap().value("startTime").toDouble(), 5.0);
  const QVariantMap table = result.value("sampleTable").toMap();
  EXPECT_EQ(table.value("trackId").toULongLong(), 2u);
  EXPECT_EQ(table.value("durationTicks").toULongLong(), 15000u);
  EXPECT_EQ(table.value("durationSeconds").toDouble(), 15.0);
  EXPECT_EQ(table.value("chunkOffsetType"), "stco");
  EXPECT_EQ(table.value("chunks").toList().size(), 3);
  EXPECT_EQ(table.value("timing").toList(), (QVariantList{QVariantMap{{"count", 3u}, {"delta", 5000u}}}));
}

TEST_F(ChapterTrack, SampleToChunkGroupsMapSamplesInOrder) {
  TrackParts parts;
  parts.samples = {textSample("a"), textSample("b"), textSample("c"), textSample("d"), textSample("e"),
                   textSample("f")};
  parts.stts = {{6, 10}};
  parts.stsc = {{1, 2, 1}, {3, 1, 1}};
  parts.chunks = 4;
  parts.co64 = true;
  parts.tkhdVersion = 1;
  parts.mdhdVersion = 1;
  parts.elst = QByteArray(4, '\0') + be32(1) + be32(100) + be32(0) + be32(0x00010000);
  const QVariantMap result = verify(parts);
  EXPECT_EQ(result.value("status"), "passed") << result.value("detail").toString().toStdString();
  QStringList mapping;
  for (const QVariant& chunk : result.value("sampleTable").toMap().value("chunks").toList())
    mapping.append(chunk.toMap().value("firstSample").toString() + "+" + chunk.toMap().value("count").toString());
  EXPECT_EQ(mapping, QStringList({"0+2", "2+2", "4+1", "5+1"}));
  EXPECT_EQ(result.value("sampleTable").toMap().value("chunkOffsetType"), "co64");
}

struct CheckCase {
  const char* name;
  std::function<void(TrackParts&)> change;
  const char* status;
  const char* detail;
};

TEST_F(ChapterTrack, EachCheckNamesItsProblem) {
  const char* const mapping = "Chapter sample-to-chunk mapping is invalid.";
  const CheckCase cases[] = {
      {"two IDs in one reference", [](TrackParts& p) { p.referenceIds = {2, 3}; }, "unverified",
       "Multiple referenced chapter tracks need separate review."},
      {"reference to ID 0", [](TrackParts& p) { p.referenceIds = {0}; }, "unverified",
       "Chapter track references are ambiguous."},
      {"no track with the ID", [](TrackParts& p) { p.referenced = 9; }, "failed",
       "Referenced chapter track ID does not resolve to exactly one track."},
      {"edit list with a media time", [](TrackParts& p) {
         p.elst = QByteArray(4, '\0') + be32(1) + be32(100) + be32(1000) + be32(0x00010000);
       }, "unverified", "Chapter edit timing needs separate review."},
      {"unsupported mdhd version", [](TrackParts& p) { p.mdhdVersion = 2; }, "unverified",
       "Chapter media timescale is unsupported."},
      {"timescale 0", [](TrackParts& p) { p.timescale = 0; }, "unverified", "Chapter media timescale is unsupported."},
      {"composition offsets", [](TrackParts& p) { p.extraStbl = fullAtom("ctts", QByteArray(8, '\0')); },
       "unverified", "Chapter composition offsets need separate review."},
      {"both chunk tables", [](TrackParts& p) { p.stcoToo = true; }, "unverified",
       "Both 32-bit and 64-bit chapter chunk tables are present."},
      {"two stco count as none", [](TrackParts& p) {
         p.co64 = true;
         p.stcoToo = true;
         p.extraStbl = fullAtom("stco", be32(0));
       }, "passed", "3 referenced text samples resolved through sample timing, chunk mapping and media bytes."},
      {"not a text description", [](TrackParts& p) { p.format = "tx3g"; }, "unverified",
       "Only one self-contained QuickTime text sample description is supported."},
      {"sample of 1 byte", [](TrackParts& p) { p.samples[1] = "x"; }, "unverified",
       "A chapter text sample is outside the 2–4,096 byte bound."},
      {"sample of 4,097 bytes", [](TrackParts& p) { p.samples[1] = textSample(QByteArray(4095, 'x')); }, "unverified",
       "A chapter text sample is outside the 2–4,096 byte bound."},
      {"timing entry of 0 samples", [](TrackParts& p) { p.stts = {{0, 10}, {3, 10}}; }, "failed",
       "Chapter sample timing count or duration is invalid."},
      {"timing too long", [](TrackParts& p) { p.stts = {{2, 10}, {2, 10}}; }, "failed",
       "Chapter sample timing count or duration is invalid."},
      {"timing too short", [](TrackParts& p) { p.stts = {{2, 10}}; }, "failed",
       "Chapter timing and sample counts disagree."},
      {"mapping from chunk 2", [](TrackParts& p) { p.stsc = {{2, 1, 1}}; }, "failed",
       "Chapter sample-to-chunk mapping must begin at chunk one."},
      {"groups out of order", [](TrackParts& p) { p.stsc = {{1, 1, 1}, {1, 1, 1}}; }, "failed",
       "Chapter sample-to-chunk groups are out of order."},
      {"description index 2", [](TrackParts& p) { p.stsc = {{1, 1, 2}}; }, "failed", mapping},
      {"more samples than remain", [](TrackParts& p) { p.stsc = {{1, 2, 1}}; }, "failed", mapping},
      {"chunks short of the samples", [](TrackParts& p) { p.chunks = 2; }, "failed",
       "Chapter chunk mapping does not cover every sample."},
      {"fixed sample size", [](TrackParts& p) {
         p.fixedSize = 7;
         p.samples = {textSample("abcde"), textSample("fghij"), textSample("klmno")};
         p.stsc = {{1, 1, 1}, {2, 2, 1}};
         p.chunks = 2;
       }, "passed", "3 referenced text samples resolved through sample timing, chunk mapping and media bytes."},
      {"overlapping samples", [](TrackParts& p) { p.sharedChunk = true; }, "failed",
       "Chapter text samples overlap in media data."},
      {"sample inside the mdat header", [](TrackParts& p) { p.sampleShift = -4; }, "failed",
       "Chapter 1 sample points outside media data."},
      {"mdat not at file level", [](TrackParts& p) {
         p.wrapMdat = [](const QByteArray& mdat) { return atom("udta", mdat); };
         p.sampleShift = 8;
       }, "failed", "Chapter 1 sample points outside media data."},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TrackParts parts;
    c.change(parts);
    const QVariantMap result = verify(parts);
    EXPECT_EQ(result.value("status").toString(), c.status);
    EXPECT_EQ(result.value("detail").toString(), QString::fromUtf8(c.detail));
    EXPECT_EQ(result.value("sampleTable").toMap().isEmpty(), QString(c.status) != "passed");
  }
}

TEST_F(ChapterTrack, SampleProblemsAreReportedPerSample) {
  const struct {
    const char* name;
    QList<QByteArray> samples;
    const char* status;
    const char* detail;
  } cases[] = {
      {"complete box after the text", {textSample("A", atom("encd", be32(256))), textSample(""), textSample("C")},
       "passed", "3 referenced text samples resolved through sample timing, chunk mapping and media bytes."},
      {"stray bytes", {textSample("A"), textSample("B", "12345"), textSample("C")}, "unverified",
       "Chapter 2 Unsupported trailing sample data."},
      {"failed before unverified", {textSample("A"), QByteArray("\x00\x09" "ab", 4), textSample("C", "xyz")},
       "unverified", "Chapter 2 text length exceeds its sample."},
      {"invalid UTF-8", {textSample("A"), textSample("\xC3"), textSample("C")}, "failed",
       "Chapter 2 Text is invalid UTF-8."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrackParts parts;
    parts.samples = c.samples;
    const QVariantMap result = verify(parts);
    EXPECT_EQ(result.value("status").toString(), c.status);
    EXPECT_EQ(result.value("detail").toString(), c.detail);
    EXPECT_EQ(result.value("count"), 3);
  }
}

TEST_F(ChapterTrack, NoReferenceBoundedTopologyAndCancellation) {
  const QString path = folder.filePath("plain.mp4");
  ASSERT_TRUE(writeBytes(path, atom("ftyp", "M4A ") + atom("mdat", "x")));
  const QVariantMap plain = inspectMp4AtomMap(path, "Mp4", cancel);
  EXPECT_EQ(verifyMp4ChapterTrack(path, plain, cancel).value("status"), "absent");

  QVariantMap failed = plain;
  failed.insert("topologyStatus", "failed");
  EXPECT_EQ(verifyMp4ChapterTrack(path, failed, cancel).value("detail"), "MP4 atom topology is not fully bounded.");

  TrackParts twice;
  const QString other = folder.filePath("b.mp4");
  ASSERT_TRUE(writeBytes(other, twice.bytes()));
  QVariantMap map = inspectMp4AtomMap(other, "Mp4", cancel);
  QVariantList models = map.value("chapterModels").toList();
  models.append(models.first());
  map.insert("chapterModels", models);
  EXPECT_EQ(verifyMp4ChapterTrack(other, map, cancel).value("detail"), "Chapter track references are ambiguous.");

  cancel->store(true);
  const QVariantMap cancelled = verifyMp4ChapterTrack(other, inspectMp4AtomMap(other, "Mp4", nullptr), cancel);
  EXPECT_EQ(cancelled.value("status"), "unverified");
  EXPECT_EQ(cancelled.value("detail"), "Cancelled chapter sample inspection.");
  EXPECT_TRUE(cancelled.value("samples").toList().isEmpty());
}

}  // namespace
}  // namespace sonmill::testing
