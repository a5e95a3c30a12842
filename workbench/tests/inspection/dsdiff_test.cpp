// DSDIFF identity, sound chunk and chapter pointers over byte-built files:
// what the identity ignores, what it sees, and every refused layout.
#include "inspection/dff_identity.h"
#include "support/media_fixtures.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

QByteArray be64(quint64 value) {
  QByteArray bytes(8, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

QByteArray chunk(const QByteArray& id, const QByteArray& data) {
  return id + be64(data.size()) + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray form(const QByteArray& body, qint64 sizeSkew = 0) {
  return "FRM8" + be64(body.size() + 4 + sizeSkew) + "DSD " + body;
}

struct DffParts {
  QByteArray title = "Song";
  QByteArray artist = "Band";
  QByteArray leadingId3;
  QByteArray propId3 = "ID3\x03 one";
  QByteArray rate = QByteArray("\x00\x2B\x11\x00", 4);
  QByteArray sound = QByteArray(301, 's');
  bool diin = true;
  QByteArray other;

  QByteArray bytes(qint64 sizeSkew = 0) const {
    QByteArray body = chunk("FVER", QByteArray("\x01\x05\x00\x00", 4));
    body += chunk("PROP", "SND " + chunk("FS  ", rate) + (propId3.isEmpty() ? QByteArray() : chunk("ID3 ", propId3)));
    if (diin) body += chunk("DIIN", chunk("DITI", title) + chunk("DIAR", artist) + other);
    body += leadingId3 + chunk("DSD ", sound) + chunk("id3 ", "ID3\x04 tail");
    return form(body, sizeSkew);
  }
};

class Dsdiff : public ::testing::Test {
 protected:
  QString file(const QByteArray& bytes, const QString& name = "a.dff") {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(writeBytes(path, bytes));
    return path;
  }
  QByteArray identity(const QByteArray& bytes) {
    message.clear();
    return readDffIdentity(file(bytes), cancel, message);
  }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
  QString message;
};

TEST_F(Dsdiff, IdentityIgnoresEditableMetadataOnly) {
  const DffParts base;
  const QByteArray expected = identity(base.bytes());
  ASSERT_EQ(expected.size(), 64) << message.toStdString();
  // Pinned: identities are compared across program versions. It is SHA-256
  // of the label, "FRM8DSD ", FVER, "PROP", count 1, "SND ", FS and DSD.
  EXPECT_EQ(expected.toStdString(), "eaef0f922a2a7e61a567b0c45b5c5032eded2c5341151b209efee2759f2371af");

  auto with = [&](auto change) {
    DffParts parts;
    change(parts);
    return parts.bytes();
  };
  const std::pair<const char*, QByteArray> same[] = {
      {"other title and artist", with([](DffParts& p) { p.title = "Another song title"; p.artist = "B"; })},
      {"no ID3 in PROP", with([](DffParts& p) { p.propId3.clear(); })},
      {"ID3 chunk before the sound", with([](DffParts& p) { p.leadingId3 = chunk("ID3 ", QByteArray(33, 'i')); })},
      {"DIIN of title and artist removed", with([](DffParts& p) { p.diin = false; })},
      {"FRM8 size wrong", base.bytes(7)},
  };
  for (const auto& [name, bytes] : same) {
    SCOPED_TRACE(name);
    EXPECT_EQ(identity(bytes), expected) << message.toStdString();
  }
  QByteArray soundByte = base.bytes();
  soundByte[soundByte.indexOf("sss") + 100] = 't';
  const std::pair<const char*, QByteArray> different[] = {
      {"one sound byte", soundByte},
      {"sample rate", with([](DffParts& p) { p.rate = QByteArray("\x00\x56\x22\x00", 4); })},
      {"a kept DIIN sub-chunk", with([](DffParts& p) { p.other = chunk("EMID", "x"); })},
      {"sound length", with([](DffParts& p) { p.sound += 's'; })},
  };
  for (const auto& [name, bytes] : different) {
    SCOPED_TRACE(name);
    const QByteArray changed = identity(bytes);
    EXPECT_EQ(changed.size(), 64) << message.toStdString();
    EXPECT_NE(changed, expected);
  }
}

// A DST sound chunk of frames with an index of them, after `lead`.
QByteArray dstFile(const QByteArray& lead, qint64 indexSkew = 0) {
  const QByteArray frames[] = {QByteArray(10, 'a'), QByteArray(7, 'b'), QByteArray(12, 'c')};
  const qint64 dstStart = 16 + lead.size();
  QByteArray dst = chunk("FRTE", QByteArray(6, '\0'));
  QByteArray index;
  for (const QByteArray& frame : frames) {
    const qint64 dataStart = dstStart + 12 + dst.size() + 12;
    index += be64(dataStart + indexSkew);
    index += QByteArray(4, '\0');
    qToBigEndian<quint32>(frame.size(), index.data() + index.size() - 4);
    dst += chunk("DSTF", frame);
    indexSkew = 0;
  }
  return form(lead + chunk("DST ", dst) + chunk("DSTI", index));
}

TEST_F(Dsdiff, VerifiedFrameIndexFollowsAMovedSoundChunk) {
  const QByteArray id3 = chunk("ID3 ", QByteArray(20, 'i'));
  const QByteArray verified = identity(dstFile({}));
  ASSERT_EQ(verified.size(), 64) << message.toStdString();
  EXPECT_EQ(identity(dstFile(id3)), verified);

  // A wrong entry is hashed as it stands, so its offsets count.
  const QByteArray opaque = identity(dstFile({}, 1));
  ASSERT_EQ(opaque.size(), 64) << message.toStdString();
  EXPECT_NE(opaque, verified);
  EXPECT_NE(identity(dstFile(id3, 1)), opaque);
}

TEST_F(Dsdiff, RefusedLayoutsNameTheirFault) {
  const QByteArray good = DffParts().bytes();
  QByteArray prop3 = form(chunk("PROP", "SND") + chunk("DSD ", "ss"));
  const std::pair<QByteArray, const char*> cases[] = {
      {good.left(15), "DFF file size exceeds bounds."},
      {"RIFF" + good.mid(4), "Invalid DFF Form."},
      {form(chunk("DSD ", "ss") + "DSD " + be64(50)), "DFF chunk exceeds its container."},
      {form(chunk("DSD ", "sss")).chopped(1), "DFF chunk exceeds its container."},
      {good + "junk5", "Invalid DFF chunk extent."},
      {prop3, "Invalid DFF property container."},
      {form(chunk("PROP", "SNX " + chunk("FS  ", "abcd")) + chunk("DSD ", "ss")), "Invalid DFF Sound Property."},
      {form(chunk("DIIN", chunk("DITI", "x") + "DI") + chunk("DSD ", "ss")), "Invalid DFF chunk extent."},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(identity(bytes), QByteArray());
    EXPECT_EQ(message, text);
  }
  cancel->store(true);
  EXPECT_EQ(identity(good), QByteArray());
  EXPECT_EQ(message, "Cancelled.");
}

TEST_F(Dsdiff, EveryPrefixAndOddInputIsRefusedWithASentence) {
  const QByteArray whole = DffParts().bytes();
  // A prefix ending between top-level chunks still has an identity (the
  // FRM8 size is not part of it) but never a sound chunk.
  for (qint64 size = 0; size < whole.size(); ++size) {
    const QByteArray id = identity(whole.left(size));
    EXPECT_EQ(id.isEmpty(), !message.isEmpty()) << size;
    EXPECT_FALSE(findDffSoundChunk(file(whole.left(size)), cancel, message)) << size;
    EXPECT_FALSE(message.isEmpty()) << size;
  }
  const QString fifo = folder.filePath("fifo.dff");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(readDffIdentity(fifo, cancel, message), QByteArray());
  EXPECT_FALSE(message.isEmpty());
  EXPECT_EQ(readDffIdentity(folder.filePath("missing.dff"), cancel, message), QByteArray());
  EXPECT_EQ(message, "No such file or directory");
}

TEST_F(Dsdiff, ChapterPointersMoveWithTheSoundChunk) {
  const QByteArray sound(100, 's');
  const QString source = file(form(chunk("FVER", "abcd") + chunk("DSD ", sound)), "source.dff");
  const QString moved = file(form(chunk("FVER", "abcd") + chunk("ID3 ", QByteArray(20, 'i')) + chunk("DSD ", sound)),
                             "moved.dff");
  const quint64 start = 16 + 16 + 12;
  quint64 output = 0;
  EXPECT_TRUE(checkDffChapterPointers(source, moved, start + 100, output, cancel, message));
  EXPECT_EQ(output, start + 132);
  EXPECT_FALSE(checkDffChapterPointers(source, moved, start + 101, output, cancel, message));
  EXPECT_EQ(message, "DFF chapter pointer lies outside retained sound bytes.");
  EXPECT_FALSE(checkDffChapterPointers(source, moved, start - 1, output, cancel, message));

  const std::pair<QByteArray, const char*> refused[] = {
      {form(chunk("DSD ", sound), 2), "Invalid DFF chapter form."},
      {form(chunk("FVER", "abcd")), "DFF sound chunk is missing."},
      {form(chunk("DSD ", sound) + chunk("DST ", "")), "Multiple DFF sound chunks require explicit chapter review."},
      {form(chunk("DSD ", sound + "x")), "DFF sound extent changed during chapter verification."},
  };
  for (const auto& [bytes, text] : refused) {
    SCOPED_TRACE(text);
    const QString other = file(bytes, "other.dff");
    EXPECT_FALSE(checkDffChapterPointers(source, other, start, output, cancel, message));
    EXPECT_EQ(message, text);
  }
  // Its identity still stands where relocation is refused.
  EXPECT_EQ(readDffIdentity(file(form(chunk("DSD ", sound), 2), "skewed.dff"), cancel, message).size(), 64);
}

}  // namespace
}  // namespace sonmill::testing
