// Which read-backs prove a requested value, and the converted-tag proof of a
// staged file.
#include "worker/sha256.h"
#include "worker/value_preservation.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace sonmill {
namespace {

struct ValueCase {
  const char* name;
  QVariantMap requested;
  QVariantMap actual;
  QString format;
  QVariantMap report;
  QString refusal;  // empty: accepted
};

QVariantMap customReport(const QString& style, const QVariantList& records) {
  return {{"customNameStyle", style}, {"custom", records}};
}

QVariantMap record(const QString& key, const QVariantList& values, const QString& nativeKey = {}) {
  return {{"key", key}, {"values", values}, {"nativeKey", nativeKey}};
}

QVariantMap customDraft(const QString& name, const QVariantList& values) {
  return {{"__custom", QVariantMap{{name, values}}}};
}

TEST(ValuePreservation, AcceptsOnlyWhatSurvivedTheFormat) {
  const QVariantMap picture{{"type", 3}, {"description", "Front"}, {"sha256", "aa"}};
  const QVariantMap other{{"type", 4}, {"description", "Back"}, {"sha256", "bb"}};
  const QVariantMap lyricA{{"language", "eng"}, {"text", "a"}};
  const QVariantMap lyricB{{"language", "deu"}, {"text", "b"}};
  const ValueCase cases[] = {
      {"trimmed title of an MP3", {{"title", " Song "}}, {{"title", "Song"}}, "MP3", {}, {}},
      {"trimmed title of a FLAC",
       {{"title", " Song "}},
       {{"title", "Song"}},
       "Flac",
       {},
       "The format did not preserve the requested title. Original preserved."},
      {"lost title", {{"title", "Song"}}, {{"title", ""}}, "MP3", {}, "The format did not preserve the requested title. Original preserved."},
      {"MP4 track numbers", {{"track", "01/012"}}, {{"track", "1/12"}}, "Mp4", {}, {}},
      {"MP4 disc numbers", {{"disc", "2"}}, {{"disc", "2"}}, "Mp4", {}, {}},
      {"MP4 track with a letter",
       {{"track", "1a/12"}},
       {{"track", "1/12"}},
       "Mp4",
       {},
       "The format did not preserve the requested track. Original preserved."},
      {"MP4 track above 65535",
       {{"track", "065536"}},
       {{"track", "65536"}},
       "Mp4",
       {},
       "The format did not preserve the requested track. Original preserved."},
      {"MP4 track with an empty part",
       {{"track", "01/"}},
       {{"track", "1"}},
       "Mp4",
       {},
       "The format did not preserve the requested track. Original preserved."},
      {"numbers only for MP4", {{"track", "01"}}, {{"track", "1"}}, "Flac", {}, "The format did not preserve the requested track. Original preserved."},
      {"multi-values in order",
       {{"__values", QVariantMap{{"artist", QVariantList{"A", "B"}}}}},
       {},
       "MP3",
       {{"multiple", QVariantMap{{"artist", QVariantList{"A", "B"}}}}},
       {}},
      {"multi-values reordered",
       {{"__values", QVariantMap{{"artist", QVariantList{"A", "B"}}}}},
       {},
       "MP3",
       {{"multiple", QVariantMap{{"artist", QVariantList{"B", "A"}}}}},
       "The format did not preserve every requested artist value. Original preserved."},
      {"custom name in another case, free style",
       customDraft("Mood", {"calm"}),
       {},
       "Flac",
       customReport("vorbis", {record("MOOD", {"calm"})}),
       {}},
      {"custom name in another case, id3 style",
       customDraft("Mood", {"calm"}),
       {},
       "MP3",
       customReport("id3", {record("MOOD", {"calm"})}),
       "The format did not preserve custom field Mood. Original preserved."},
      {"mp4 freeform name by its native key",
       customDraft("----:com.apple.iTunes:MOOD", {"calm"}),
       {},
       "Mp4",
       customReport("mp4", {record("MOOD", {"calm"}, "----:com.apple.iTunes:MOOD")}),
       {}},
      {"removal that left the field",
       customDraft("MOOD", {}),
       {},
       "Flac",
       customReport("vorbis", {record("MOOD", {})}),
       "The format did not preserve custom field MOOD. Original preserved."},
      {"removal that took", customDraft("MOOD", {}), {}, "Flac", customReport("vorbis", {}), {}},
      {"pictures in order",
       {{"__artwork", QVariantList{picture, other}}},
       {{"__artwork", QVariantList{picture, other}}},
       "MP3",
       {},
       {}},
      {"pictures reordered",
       {{"__artwork", QVariantList{picture, other}}},
       {{"__artwork", QVariantList{other, picture}}},
       "MP3",
       {},
       "The format did not preserve the requested artwork/type/description. Original preserved."},
      {"lyrics reordered", {{"__lyrics", QVariantList{lyricA, lyricB}}}, {{"__lyrics", QVariantList{lyricB, lyricA}}}, "MP3", {}, {}},
      {"lyric lost",
       {{"__lyrics", QVariantList{lyricA, lyricB}}},
       {{"__lyrics", QVariantList{lyricA}}},
       "MP3",
       {},
       "The format did not preserve every requested lyric record and cue. Original preserved."},
  };
  for (const ValueCase& c : cases) {
    QString out;
    const bool accepted = checkValuePreservation(c.requested, c.actual, c.format, out, c.report);
    EXPECT_EQ(accepted, c.refusal.isEmpty()) << c.name;
    EXPECT_EQ(out, c.refusal) << c.name;
  }
}

class ConvertedTag : public ::testing::Test {
 protected:
  bool verify(const QByteArray& contents, const CancelFlagRef& cancel = nullptr) {
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(contents);
    file.flush();
    return verifyConvertedTag(file.handle(), tag, Sha256::hash(tag + audio), cancel, sentence);
  }
  QByteArray tag = QByteArray("ID3\x04") + QByteArray(20, 'T');
  QByteArray audio = QByteArray(3 * 1048576 + 7, 'a');
  QString sentence;
};

TEST_F(ConvertedTag, AcceptsExactlyTheStagedBytes) {
  EXPECT_TRUE(verify(tag + audio)) << sentence.toStdString();
  QByteArray otherTag = tag;
  otherTag[6] = 'x';
  EXPECT_FALSE(verify(otherTag + audio));
  EXPECT_EQ(sentence, "Converted tag readback failed before publication.");
  EXPECT_FALSE(verify(tag + audio.chopped(1)));
  EXPECT_EQ(sentence, "Staged tag/audio bytes differ from the approved conversion.");
  EXPECT_FALSE(verify(tag + audio, std::make_shared<JobCancelFlag>(true)));
  EXPECT_EQ(sentence, "Cancelled before publication.");
}

}  // namespace
}  // namespace sonmill
