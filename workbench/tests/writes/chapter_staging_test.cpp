// Proof that a staged write carries the requested chapters, with byte
// pointers moved as far as the audio moved.
#include "worker/chapter_edits.h"
#include "worker/field_keys.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "support/media_fixtures.h"

namespace sonmill {
namespace {

QVariant pointer(qint64 value) { return value < 0 ? QVariant::fromValue(nullptr) : QVariant(value); }

QVariantMap chapter(const QString& title, qint64 start, qint64 end, int sourceIndex = 0) {
  return {{"kind", "chapter"}, {"title", title},           {"startTime", 0}, {"endTime", 1000},
          {"startOffset", pointer(start)}, {"endOffset", pointer(end)}, {"sourceIndex", sourceIndex}};
}

FileSnapshot withChapters(const QString& format, qint64 audioOffset, const QVariantList& chapters) {
  FileSnapshot snapshot;
  snapshot.formatLabel = format;
  snapshot.audioOffset = audioOffset;
  snapshot.originalMetadata = {{"chapters", chapters}, {"chapterRecordCount", chapters.size()}};
  return snapshot;
}

struct StagingCase {
  const char* name;
  FileSnapshot source;
  QVariantMap draft;
  FileSnapshot staged;
  QString refusal;
};

TEST(ChapterStaging, PointersMoveWithTheAudioAndRecordsMustMatch) {
  const QVariantList mp3 = {chapter("One", 4096, 8000, 0), chapter("Two", 8000, 9000, 1)};
  const QVariantList grown = {chapter("Two", 10048, 11048, 7), chapter("One", 6144, 10048, 3)};
  const QVariantList intoTag = {chapter("One", 100, 8000)};
  const QVariantMap toc{{"kind", "toc"}, {"title", "Contents"}, {"children", QVariantList{"One"}}};
  QVariantMap locked = chapter("Locked", 4096, 8000);
  locked.insert("readOnly", true);
  const QString differ =
      "Complete chapter titles, timing, TOC or byte pointers differ from the requested metadata. Original preserved.";
  const StagingCase cases[] = {
      {"MP3 tag grew by 2048", withChapters("MP3", 2048, mp3), {}, withChapters("MP3", 4096, grown), {}},
      {"pointer into the old tag", withChapters("MP3", 2048, intoTag), {}, withChapters("MP3", 4096, intoTag),
       "Chapter byte pointer lies inside original metadata."},
      {"same tag size keeps that pointer", withChapters("MP3", 2048, intoTag), {}, withChapters("MP3", 2048, intoTag), {}},
      {"pointer 0xFFFFFFFF", withChapters("MP3", 10, {chapter("One", 4294967295LL, -1)}), {},
       withChapters("MP3", 10, {chapter("One", 4294967295LL, -1)}), "Invalid chapter byte pointer."},
      {"relocated to 0xFFFFFFFF", withChapters("MP3", 10, {chapter("One", 4294967285LL, -1)}), {},
       withChapters("MP3", 20, {chapter("One", 4294967295LL, -1)}), "Relocated chapter byte pointer exceeds bounds."},
      {"FLAC record with a pointer", withChapters("Flac", 0, {chapter("One", 10, -1)}), {},
       withChapters("Flac", 0, {chapter("One", 10, -1)}), "Chapter pointer verification is unavailable for this format."},
      {"FLAC records without pointers", withChapters("Flac", 0, {chapter("One", -1, -1)}), {},
       withChapters("Flac", 0, {chapter("One", -1, -1)}), {}},
      {"DSF pointers stay", withChapters("Dsf", 92, {chapter("One", 500, -1)}), {},
       withChapters("Dsf", 92, {chapter("One", 500, -1)}), {}},
      {"table of contents is never moved", withChapters("MP3", 10, {toc}), {}, withChapters("MP3", 30, {toc}), {}},
      {"read-only record comes back unmoved", withChapters("MP3", 2048, {locked}), {},
       withChapters("MP3", 4096, {locked}), {}},
      {"changed title", withChapters("MP3", 2048, mp3), {}, withChapters("MP3", 2048, {chapter("One!", 4096, 8000), mp3[1]}),
       differ},
      {"extra record", withChapters("MP3", 2048, mp3), {}, withChapters("MP3", 2048, mp3 + QVariantList{chapter("Three", -1, -1)}),
       differ},
      {"edited list is what counts", withChapters("MP3", 2048, mp3), {{kChaptersKey, QVariantList{mp3[0]}}},
       withChapters("MP3", 2048, {mp3[0]}), {}},
      {"staged conversion skips the check", withChapters("MP3", 2048, mp3), {{kId3Key, QVariantMap{}}},
       withChapters("MP3", 2048, {}), {}},
      {"chapters disappeared", withChapters("MP3", 2048, mp3), {}, FileSnapshot{},
       "Chapter metadata disappeared during staging. Original preserved."},
  };
  for (const StagingCase& c : cases) {
    QString error;
    const bool verified = verifyStagedChapters(c.source, c.draft, c.staged, nullptr, error);
    EXPECT_EQ(verified, c.refusal.isEmpty()) << c.name;
    EXPECT_EQ(error, c.refusal) << c.name;
  }
}

TEST(ChapterStaging, LimitedInspectionCountsAndCancel) {
  FileSnapshot source = withChapters("MP3", 10, {chapter("One", -1, -1)});
  source.originalMetadata.insert("chaptersLimited", true);
  source.originalMetadata.insert("chapterRecordCount", 600);
  FileSnapshot staged = withChapters("MP3", 10, {chapter("One", -1, -1)});
  QString error;
  EXPECT_FALSE(verifyStagedChapters(source, {}, staged, nullptr, error));
  EXPECT_EQ(error, "Complete chapter count changed during staging.");
  staged.originalMetadata.insert("chapterRecordCount", 600);
  EXPECT_TRUE(verifyStagedChapters(source, {}, staged, nullptr, error));
  EXPECT_FALSE(verifyStagedChapters(source, {}, staged, std::make_shared<JobCancelFlag>(true), error));
  EXPECT_EQ(error, "Cancelled before chapter verification.");
}

TEST(ChapterStaging, SignaturesIgnoreOrderSourceIndexAndAFalseReadOnly) {
  QVariantMap a = chapter("One", 1, 2, 0);
  QVariantMap b = chapter("One", 1, 2, 9);
  b.insert("readOnly", false);
  EXPECT_EQ(chapterRecordSignatures({a, chapter("Two", 3, 4)}), chapterRecordSignatures({chapter("Two", 3, 4, 5), b}));
  b.insert("readOnly", true);
  EXPECT_NE(chapterRecordSignatures({a}), chapterRecordSignatures({b}));
  EXPECT_EQ(chapterRecordSignatures({a}).value(0),
            R"({"endOffset":2,"endTime":1000,"kind":"chapter","startOffset":1,"startTime":0,"title":"One"})");
}

// A DSDIFF file: "FVER", `extra` top-level chunks, then the sound chunk.
QByteArray dff(const QByteArray& sound, const QByteArray& extra = {}) {
  const auto chunk = [](const QByteArray& id, const QByteArray& data) {
    QByteArray size(8, '\0');
    qToBigEndian<quint64>(data.size(), size.data());
    return id + size + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
  };
  const QByteArray body = "DSD " + chunk("FVER", QByteArray("\x01\x05\x00\x00", 4)) + extra + chunk("DSD ", sound);
  QByteArray size(8, '\0');
  qToBigEndian<quint64>(body.size(), size.data());
  return "FRM8" + size + body;
}

TEST(ChapterStaging, DsdiffPointersFollowTheSoundChunk) {
  QTemporaryDir folder;
  const QString source = folder.filePath("a.dff");
  const QString moved = folder.filePath("b.dff");
  const QString resized = folder.filePath("c.dff");
  const QByteArray sound(100, 's');
  ASSERT_TRUE(testing::writeBytes(source, dff(sound)));
  // An ID3 chunk of 20 bytes (32 with its header) in front moves the sound by 32.
  QByteArray id3 = "ID3 " + QByteArray(7, '\0') + char(20) + QByteArray(20, 'i');
  ASSERT_TRUE(testing::writeBytes(moved, dff(sound, id3)));
  ASSERT_TRUE(testing::writeBytes(resized, dff(sound + "xx")));
  const qint64 soundStart = 16 + 16 + 12;  // form, FVER chunk, sound header

  FileSnapshot before = withChapters("Dff", 0, {chapter("One", soundStart + 10, soundStart + 100)});
  before.path = source;
  FileSnapshot after = withChapters("Dff", 0, {chapter("One", soundStart + 42, soundStart + 132)});
  after.path = moved;
  QString error;
  EXPECT_TRUE(verifyStagedChapters(before, {}, after, nullptr, error)) << error.toStdString();

  before.originalMetadata.insert("chapters", QVariantList{chapter("One", soundStart - 1, -1)});
  EXPECT_FALSE(verifyStagedChapters(before, {}, after, nullptr, error));
  EXPECT_EQ(error, "DFF chapter pointer lies outside retained sound bytes.");

  after.path = resized;
  EXPECT_FALSE(verifyStagedChapters(before, {}, after, nullptr, error));
  EXPECT_EQ(error, "DFF sound extent changed during chapter verification.");
}

// A chapter record as the tag library's inspection lists it.
QVariantMap inspected(int index, const QString& id) {
  const QVariant null = QVariant::fromValue(nullptr);
  return {{"sourceIndex", index}, {"readOnly", false},   {"elementId", id}, {"kind", "chapter"},
          {"startTime", index * 5000}, {"endTime", index * 5000 + 5000}, {"startOffset", null}, {"endOffset", null},
          {"title", ""},          {"titlePresent", false}, {"extraFrames", ""}};
}

TEST(ChapterRepairReview, RecordsToRemoveGoAsTheirSourceOrdinals) {
  FileSnapshot snapshot = withChapters("MP3", 10, {inspected(0, "a"), inspected(1, "b")});
  snapshot.originalMetadata.insert("chaptersVersion", 4);
  const QVariantMap reply = reviewChapterRepair(snapshot, {inspected(1, "b")}, false);
  ASSERT_TRUE(reply.value("ok").toBool()) << reply.value("error").toString().toStdString();
  EXPECT_EQ(reply.value("request").toMap().value("remove"), QVariantList{qint64(1)});
}

}  // namespace
}  // namespace sonmill
