// Conversion and secondary-tag reviews, and the writer's side of them: the
// leading-tag review only rebuilds a conversion whose approved hash it meets.
#include "support/media_fixtures.h"
#include "media/regular_file.h"
#include "worker/conversion_reviews.h"
#include "worker/read_metadata.h"
#include "worker/sha256.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

class ConversionReviews : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(makeEncodedTone(folder.filePath("a.mp3")));
    ASSERT_TRUE(makeEncodedTone(folder.filePath("a.flac")));
    mp3 = readMetadata(folder.filePath("a.mp3"), idle).snapshot;
    flac = readMetadata(folder.filePath("a.flac"), idle).snapshot;
    ASSERT_EQ(mp3.id3v2Version, 4);
  }
  // The leading-tag review as the writer runs it, with a draft.
  TagReply writerReview(const QVariantMap& draft, qint64& tagLength) {
    auto file = kolo::core::RegularFile::open(mp3.path.toStdString());
    EXPECT_TRUE(file.has_value());
    QByteArray leading;
    return reviewConversionState(*file, leading, &draft, tagLength);
  }

  QTemporaryDir folder;
  CancelFlagRef idle = std::make_shared<JobCancelFlag>(false);
  FileSnapshot mp3;
  FileSnapshot flac;
  const QVariantMap toV3{{"version", 3}};
};

TEST_F(ConversionReviews, AnApprovedConversionIsRebuiltOnlyWithItsExactHash) {
  const FileResult review = previewVersionConversion(mp3, mp3.fields, toV3, idle);
  ASSERT_TRUE(review.ok) << review.message.toStdString();
  ASSERT_FALSE(review.reviewBytes.isEmpty());
  EXPECT_EQ(review.reviewBytes.at(3), 3);
  const QString approved = QString::fromLatin1(Sha256::hash(review.reviewBytes).toHex());

  const QString stale = "Conversion no longer matches a complete approved review. Review it again.";
  const struct {
    const char* name;
    QString expected;
    QString error;
  } cases[] = {{"exact", approved, ""},
               {"63 digits", approved.left(63), stale},
               {"65 digits", approved + "0", stale},
               {"upper case", approved.toUpper(), stale},
               {"another tag", QString(64, 'a'), stale}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVariantMap draft = mp3.fields;
    draft.insert("__id3", toV3);
    draft.insert("__id3Expected", c.expected);
    qint64 tagLength = -1;
    const TagReply reply = writerReview(draft, tagLength);
    EXPECT_EQ(QString::fromStdString(reply.report.value("error", std::string())), c.error);
    if (c.error.isEmpty()) {
      EXPECT_EQ(reply.tag, review.reviewBytes);
      EXPECT_EQ(reply.report.value("audioOffset", qint64(-1)), mp3.audioOffset);
      EXPECT_EQ(tagLength, mp3.audioOffset);
    }
  }
}

TEST_F(ConversionReviews, AnOrdinaryEditRewritesTheTagWithoutAConversion) {
  QVariantMap draft = mp3.fields;
  draft.insert("title", "Edited");
  qint64 tagLength = 0;
  const TagReply reply = writerReview(draft, tagLength);
  EXPECT_EQ(reply.report.value("ok", false), true) << reply.report.dump();
  EXPECT_TRUE(reply.tag.contains("Edited"));
}

TEST_F(ConversionReviews, RefusalsAndCancellation) {
  const QString wrongFile = "Save or clear ID3v2 conversion first; secondary review is for leading ID3 audio files.";
  QVariantMap staged = mp3.fields;
  staged.insert("__id3", toV3);
  EXPECT_EQ(previewVersionConversion(flac, flac.fields, toV3, idle).message,
            "Version conversion requires a leading ID3 audio file.");
  EXPECT_EQ(previewSecondaryTag(flac, flac.fields, {{"action", "sync"}}, idle).message, wrongFile);
  EXPECT_EQ(previewSecondaryTag(mp3, staged, {{"action", "sync"}}, idle).message, wrongFile);
  const auto cancelled = std::make_shared<JobCancelFlag>(true);
  for (const FileResult& result : {previewVersionConversion(mp3, mp3.fields, toV3, cancelled),
                                   previewSecondaryTag(mp3, mp3.fields, {{"action", "sync"}}, cancelled)}) {
    EXPECT_EQ(result.message, "Cancelled.");
    EXPECT_TRUE(result.cancelled);
  }
}

TEST_F(ConversionReviews, TheSecondaryHashFollowsEveryDraftField) {
  const QVariantMap plan{{"action", "sync"}};
  const FileResult first = previewSecondaryTag(mp3, mp3.fields, plan, idle);
  ASSERT_TRUE(first.ok) << first.message.toStdString();
  const QString hash = first.review.value("approvedHash").toString();
  EXPECT_EQ(hash.size(), 64);
  QVariantMap edited = mp3.fields;
  edited.insert("composer", "Someone");  // not an ID3v1 field, but part of the leading tag
  const FileResult second = previewSecondaryTag(mp3, edited, plan, idle);
  ASSERT_TRUE(second.ok) << second.message.toStdString();
  EXPECT_NE(second.review.value("approvedHash").toString(), hash);
}


// An ID3v2.2 tag with one title frame: readable, but editable only after
// a reviewed conversion.
QByteArray id3v22Tag(const QByteArray& title) {
  const QByteArray body = QByteArray::fromRawData("\0", 1) + title;
  QByteArray frame = "TT2" + QByteArray(1, char(body.size() >> 16)) + char(body.size() >> 8) + char(body.size()) + body;
  frame += QByteArray(32, '\0');  // padding
  const int size = frame.size();
  return QByteArray("ID3\x02\x00\x00", 6) + char((size >> 21) & 0x7F) + char((size >> 14) & 0x7F) +
         char((size >> 7) & 0x7F) + char(size & 0x7F) + frame;
}

TEST(LegacyConversion, OnlyTheUnchangedSourceConvertsAndOnlyAsReviewed) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Bare MPEG frames behind a hand-made ID3v2.2 tag.
  ASSERT_TRUE(makeEncodedTone(folder.filePath("bare.mp3"), {"-id3v2_version", "0", "-write_xing", "0"}));
  const QString path = folder.filePath("old.mp3");
  ASSERT_TRUE(writeBytes(path, id3v22Tag("Old") + fileBytes(folder.filePath("bare.mp3"))));
  const auto idle = std::make_shared<JobCancelFlag>(false);
  const FileResult opened = readMetadata(path, idle);
  ASSERT_TRUE(opened.ok) << opened.message.toStdString();
  const FileSnapshot& snapshot = opened.snapshot;
  ASSERT_TRUE(snapshot.originalMetadata.value("requiresConversion").toBool());
  EXPECT_EQ(snapshot.id3v2Version, 2);

  const QVariantMap plan{{"version", 4}, {"normalize", true}, {"archiveSource", false}};
  QVariantMap edited = snapshot.fields;
  edited.insert("title", "New");
  EXPECT_EQ(previewVersionConversion(snapshot, edited, plan, idle).message,
            "Convert the unchanged source before editing its metadata.");
  const FileResult review = previewVersionConversion(snapshot, snapshot.fields, plan, idle);
  ASSERT_TRUE(review.ok) << review.message.toStdString();
  const QString approved = QString::fromLatin1(Sha256::hash(review.reviewBytes).toHex());

  auto writerReview = [&](QVariantMap draft) {
    draft.insert("__id3", plan);
    draft.insert("__id3Expected", approved);
    auto file = kolo::core::RegularFile::open(path.toStdString());
    QByteArray leading;
    qint64 length = 0;
    return reviewConversionState(*file, leading, &draft, length);
  };
  EXPECT_EQ(writerReview(edited).report.value("error", std::string()),
            "This tag needs reviewed conversion before metadata editing or saving. Convert the unchanged source first.");
  const TagReply converted = writerReview(snapshot.fields);
  EXPECT_FALSE(converted.report.contains("error")) << converted.report.dump();
  EXPECT_EQ(converted.tag, review.reviewBytes);
  EXPECT_EQ(converted.report.value("audioOffset", qint64(-1)), snapshot.audioOffset);
}

}  // namespace
}  // namespace sonmill::testing
