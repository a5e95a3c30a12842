// Elementary frame and TTA walks over small byte-built streams: frame
// lengths by header, what stops a walk, and what lies behind the frames.
#include "inspection/crc32.h"
#include "inspection/elementary_frames.h"
#include "media/regular_file.h"
#include "support/media_fixtures.h"
#include "support/tag_builders.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int value : values) out += char(value);
  return out;
}

// A frame of `length` bytes that starts with `header`.
QByteArray frame(const QByteArray& header, qint64 length) { return header + QByteArray(length - header.size(), '\x55'); }

const QByteArray kMp2At48k = bytes({0xFF, 0xFD, 0xA4, 0x00, 0, 0, 0});  // MPEG-1, 192 kbit/s: 576 bytes
const QByteArray kAc3At48k = bytes({0x0B, 0x77, 0, 0, 0x10, 0x40, 0});  // 128 kbit/s: 512 bytes

TEST(ElementaryFrameLength, ReadsEachFormatsHeader) {
  struct Case {
    const char* name;
    QByteArray header;
    const char* label;
    qint64 length;
  } cases[] = {
      {"MPEG-1 48 kHz 192 kbit/s", kMp2At48k, "MP2", 576},
      {"MPEG-1 44.1 kHz padded", bytes({0xFF, 0xFD, 0xA2, 0, 0, 0, 0}), "MP2", 627},
      {"MPEG-2 24 kHz 160 kbit/s", bytes({0xFF, 0xF5, 0xE4, 0, 0, 0, 0}), "MP2", 960},
      {"MPEG-2.5 8 kHz 8 kbit/s", bytes({0xFF, 0xE5, 0x18, 0, 0, 0, 0}), "MP2", 144},
      {"Layer III is no Layer II", bytes({0xFF, 0xFB, 0xA4, 0, 0, 0, 0}), "MP2", 0},
      {"reserved version", bytes({0xFF, 0xED, 0xA4, 0, 0, 0, 0}), "MP2", 0},
      {"free bit rate", bytes({0xFF, 0xFD, 0x04, 0, 0, 0, 0}), "MP2", 0},
      {"bad bit rate", bytes({0xFF, 0xFD, 0xF4, 0, 0, 0, 0}), "MP2", 0},
      {"reserved sample rate", bytes({0xFF, 0xFD, 0xAC, 0, 0, 0, 0}), "MP2", 0},
      {"six bytes", kMp2At48k.left(6), "MP2", 0},
      {"MP3 label walks nothing", kMp2At48k, "MP3", 0},
      {"AC-3 48 kHz", kAc3At48k, "AC3", 512},
      {"AC-3 32 kHz", bytes({0x0B, 0x77, 0, 0, 0x90, 0x40, 0}), "AC3", 768},
      {"AC-3 44.1 kHz odd code", bytes({0x0B, 0x77, 0, 0, 0x53, 0x40, 0}), "AC3", 698},
      {"AC-3 reserved rate", bytes({0x0B, 0x77, 0, 0, 0xC8, 0x40, 0}), "AC3", 0},
      {"AC-3 code 38", bytes({0x0B, 0x77, 0, 0, 0x26, 0x40, 0}), "AC3", 0},
      {"AC-3 under EAC3", kAc3At48k, "EAC3", 0},
      {"E-AC-3 frmsiz 99", bytes({0x0B, 0x77, 0x00, 99, 0x00, 0x80, 0}), "EAC3", 200},
      {"E-AC-3 frmsiz 2 is too short to count", bytes({0x0B, 0x77, 0x00, 2, 0x00, 0x80, 0}), "EAC3", 6},
      {"E-AC-3 reserved stream type", bytes({0x0B, 0x77, 0xC0, 99, 0x00, 0x80, 0}), "EAC3", 0},
      {"E-AC-3 reserved fscod2", bytes({0x0B, 0x77, 0x00, 99, 0xF0, 0x80, 0}), "EAC3", 0},
      {"E-AC-3 under AC3", bytes({0x0B, 0x77, 0x00, 99, 0x00, 0x80, 0}), "AC3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(elementaryFrameLength(c.header, c.label), c.length);
  }
}

class Walk : public ::testing::Test {
 protected:
  ElementaryFrameReport walk(const QByteArray& content, qint64 start, const QString& label) {
    const QString path = folder.filePath("stream");
    EXPECT_TRUE(writeBytes(path, content));
    auto file = kolo::core::RegularFile::open(path.toStdString());
    EXPECT_TRUE(file);
    message = "stale";
    return file ? checkElementaryFrames(*file, start, label, cancel, message) : ElementaryFrameReport{};
  }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
  QString message;
};

struct WalkCase {
  const char* name;
  QByteArray content;
  qint64 start;
  const char* label;
  bool framed, id3v1, trailing, ape;
  qint64 end;
  const char* message;
};

void expectReport(const ElementaryFrameReport& report, const QString& message, const WalkCase& c) {
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(report.framed, c.framed);
  EXPECT_EQ(report.id3v1Trailer, c.id3v1);
  EXPECT_EQ(report.trailingBytes, c.trailing);
  EXPECT_EQ(report.apeTrailer, c.ape);
  EXPECT_EQ(report.endOffset, c.end);
}

TEST_F(Walk, ReportsWhatFollowsTheFrames) {
  const QByteArray lead(10, 'L');
  const QByteArray two = frame(kMp2At48k, 576) + frame(kMp2At48k, 576);
  const QByteArray tag = id3v1("Song");
  const QByteArray ac3 = frame(kAc3At48k, 512);
  const WalkCase cases[] = {
      {"frames fill the file", lead + two, 10, "MP2", true, false, false, false, 1162, ""},
      {"ID3v1 right behind", lead + two + tag, 10, "MP2", true, true, false, false, 1162, ""},
      {"129 bytes behind", lead + two + "x" + tag, 10, "MP2", true, false, true, false, 1162, ""},
      {"TAG further back", lead + two + tag + "xyz", 10, "MP2", true, false, true, false, 1162, ""},
      {"later mismatch", lead + two + QByteArray(40, 'j'), 10, "MP2", true, false, true, false, 1162, ""},
      {"AC-3 frames", ac3 + ac3 + ac3, 0, "AC3", true, false, false, false, 1536, ""},
      {"first header wrong", lead + two, 9, "MP2", false, false, false, false, 0,
       "No matching elementary audio frame after the leading tag."},
      {"ID3v1 alone is no frame", tag, 0, "MP2", false, false, false, false, 0,
       "No matching elementary audio frame after the leading tag."},
      {"unknown label", two, 0, "OGG", false, false, false, false, 0,
       "No matching elementary audio frame after the leading tag."},
      {"last frame truncated", two.left(1000), 0, "MP2", false, false, false, false, 0,
       "Truncated elementary audio frame."},
      {"start at the end", two, 1152, "MP2", false, false, false, false, 0, "Invalid elementary audio extent."},
      {"negative start", two, -1, "MP2", false, false, false, false, 0, "Invalid elementary audio extent."},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectReport(walk(c.content, c.start, c.label), message, c);
  }
}

TEST_F(Walk, FramesAcrossManyWindowsAndCancellation) {
  QByteArray many;
  for (int i = 0; i < 300; ++i) many += frame(kMp2At48k, 576);
  const ElementaryFrameReport report = walk(many, 0, "MP2");
  EXPECT_TRUE(report.framed);
  EXPECT_EQ(report.endOffset, many.size());

  cancel->store(true);
  EXPECT_FALSE(walk(many, 0, "MP2").framed);
  EXPECT_EQ(message, "Cancelled.");
}

TEST_F(Walk, EveryPrefixEndsInAReportOrOneSentence) {
  const QByteArray whole = frame(kMp2At48k, 576) + frame(kAc3At48k, 40) + frame(kMp2At48k, 576) + id3v1("x");
  for (qint64 size = 1; size <= whole.size(); ++size) {
    const ElementaryFrameReport report = walk(whole.left(size), 0, "MP2");
    EXPECT_TRUE(report.framed != !message.isEmpty()) << size;
    EXPECT_LE(report.endOffset, size);
  }
}

// A TTA1 stream: header and seek table with their CRCs, then the frames.
QByteArray tta(quint32 rate, quint32 samples, const QList<quint32>& frameSizes, quint16 format = 1,
               quint16 channels = 2, quint16 bits = 16) {
  QByteArray header = "TTA1";
  header += QByteArray(2, '\0');
  qToLittleEndian(format, header.data() + 4);
  QByteArray fields(14, '\0');
  qToLittleEndian(channels, fields.data());
  qToLittleEndian(bits, fields.data() + 2);
  qToLittleEndian(rate, fields.data() + 4);
  qToLittleEndian(samples, fields.data() + 8);
  header += fields.left(12);
  header += le32(crc32(header));
  QByteArray table;
  for (quint32 size : frameSizes) table += le32(size);
  QByteArray frames;
  for (quint32 size : frameSizes) frames += QByteArray(size, 'f');
  return header + table + le32(crc32(table)) + frames;
}

TEST_F(Walk, TtaStreamsAndTheirTrailers) {
  // 44,100 Hz frames hold 46,080 samples: 1,000,000 samples make 22 frames.
  const QList<quint32> sizes(22, 10);
  const QByteArray stream = tta(44100, 1000000, sizes);
  const qint64 end = 22 + 22 * 4 + 4 + 220;
  ASSERT_EQ(stream.size(), end);
  const QByteArray ape = apeTag({{"Title", "Song"}, {"Artist", "Band"}});
  QByteArray reservedType = apeTag({{"Title", "Song"}});
  reservedType[32 + 4] = 6;
  QByteArray badCrc = stream;
  badCrc[21] = char(badCrc[21] ^ 1);
  QByteArray badTable = stream;
  badTable[22] = 11;
  const QByteArray lead(7, 'L');
  const WalkCase cases[] = {
      {"frames fill the file", lead + stream, 7, "TTA", true, false, false, false, 7 + end, ""},
      {"APEv2 and ID3v1", stream + ape + id3v1("x"), 0, "TTA", true, true, true, true, end, ""},
      {"APEv2 without header", stream + apeTag({{"Title", "Song"}}, false), 0, "TTA", true, false, true, true, end, ""},
      {"ID3v1 only", stream + id3v1("x"), 0, "TTA", true, true, false, false, end, ""},
      {"junk then ID3v1", stream + "junk" + id3v1("x"), 0, "TTA", true, false, true, false, end, ""},
      {"junk then APEv2", stream + "junk" + ape, 0, "TTA", true, false, true, false, end, ""},
      {"reserved APEv2 item type", stream + reservedType, 0, "TTA", true, false, true, false, end, ""},
      {"APEv2 version 1000", stream + apeTag({{"Title", "Song"}}, true, 1000), 0, "TTA", true, false, true, false, end,
       ""},
      {"no signature", QByteArray("TTA2") + stream.mid(4), 0, "TTA", false, false, false, false, 0,
       "Missing TTA1 header."},
      {"too short", stream.left(25), 0, "TTA", false, false, false, false, 0, "Invalid TTA header extent."},
      {"header CRC", badCrc, 0, "TTA", false, false, false, false, 0, "Unsupported TTA PCM header or CRC."},
      {"0 channels", tta(44100, 1000, {10}, 1, 0), 0, "TTA", false, false, false, false, 0,
       "Unsupported TTA PCM header or CRC."},
      {"33 channels", tta(44100, 1000, {10}, 1, 33), 0, "TTA", false, false, false, false, 0,
       "Unsupported TTA PCM header or CRC."},
      {"7 bits", tta(44100, 1000, {10}, 1, 2, 7), 0, "TTA", false, false, false, false, 0,
       "Unsupported TTA PCM header or CRC."},
      {"format 2", tta(44100, 1000, {10}, 2), 0, "TTA", false, false, false, false, 0,
       "Unsupported TTA PCM header or CRC."},
      {"no samples", tta(44100, 0, {10}), 0, "TTA", false, false, false, false, 0,
       "Unsupported TTA PCM header or CRC."},
      {"seek table past the end", tta(44100, 1000000, {10}), 0, "TTA", false, false, false, false, 0,
       "TTA seek table exceeds bounds."},
      {"seek table CRC", badTable, 0, "TTA", false, false, false, false, 0, "Invalid TTA seek table CRC."},
      {"seek entry of 3", tta(44100, 1000, {3}), 0, "TTA", false, false, false, false, 0,
       "Truncated TTA encoded frame."},
      {"last frame cut", stream.left(end - 1), 0, "TTA", false, false, false, false, 0,
       "Truncated TTA encoded frame."},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectReport(walk(c.content, c.start, c.label), message, c);
  }
}

TEST_F(Walk, TtaCancellationFailsTheWholeInspection) {
  cancel->store(true);
  EXPECT_FALSE(walk(tta(44100, 1000, {10}) + apeTag({{"Title", "Song"}}), 0, "TTA").framed);
  EXPECT_EQ(message, "Cancelled.");
}

}  // namespace
}  // namespace sonmill::testing
