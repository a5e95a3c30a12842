// The write request: when it is silent, blocked, written at once or shown
// for confirmation, and the texts of the review it shows.
#include "document/write_review.h"
#include "support/engine_fixture.h"

#include <QDir>

namespace sonmill::testing {
namespace {

class WriteRequest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    source.remove("multiple");
  }

  void openSong(const QString& name = "song.mp3") {
    filePathForWrite = file(name);
    replies["write"] = okWith([this](FileResult& r) { r.snapshot = snapshotFor(filePathForWrite, source); });
    open(filePathForWrite);
  }

  int writes() const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const EngineCall& c) { return c.kind == "write"; }));
  }

  QString filePathForWrite;
};

TEST_F(WriteRequest, ACleanDocumentRequestsNothing) {
  openSong();
  QSignalSpy reviews(&doc(), &AudioDocument::writeConfirmationRequested);
  QSignalSpy status(&doc(), &AudioDocument::statusChanged);
  EXPECT_FALSE(runs([&] { doc().requestWriteMetadata(); }));
  EXPECT_EQ(reviews.count(), 0);
  EXPECT_EQ(status.count(), 0);
  EXPECT_EQ(writes(), 0);
}

TEST_F(WriteRequest, ConfirmationFollowsTheSettingsTheSidecarAndAFrozenDraft) {
  const struct {
    const char* sidecar;
    bool confirmWrite;
    bool warnCdg;
    bool frozen;
    bool asks;
    bool reminder;
  } cases[] = {
      {"", false, true, false, false, false},        {"", true, true, false, true, false},
      {"song.cdg", false, true, false, true, true},  {"song.CDG", false, true, false, true, true},
      {"song.Cdg", false, true, false, false, false}, {"song.cdg", false, false, false, false, false},
      {"", false, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sidecar) + (c.frozen ? " frozen" : ""));
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    if (*c.sidecar) QFile(folder.filePath(c.sidecar)).open(QIODevice::WriteOnly);
    document.reset();
    calls.clear();
    openSong();
    doc().setSetting("confirmWrite", c.confirmWrite);
    doc().setSetting("warnCdg", c.warnCdg);
    if (c.frozen)
      stageSecondaryTag();
    else
      ASSERT_TRUE(doc().setField("title", "New"));
    QSignalSpy reviews(&doc(), &AudioDocument::writeConfirmationRequested);
    runs([&] { doc().requestWriteMetadata(); });
    EXPECT_EQ(reviews.count(), c.asks ? 1 : 0);
    EXPECT_EQ(writes(), c.asks ? 0 : 1);
    if (c.asks) {
      EXPECT_EQ(reviews.first().first().toMap().value("cdgReminder").toBool(), c.reminder);
    }
  }
}

TEST_F(WriteRequest, ABlankDraftIsBlockedOnlyWhenEveryFieldIsBlank) {
  openSong();
  doc().setSetting("confirmWrite", false);
  ASSERT_TRUE(doc().setField("title", "   "));
  ASSERT_TRUE(doc().setField("artist", ""));
  QSignalSpy reviews(&doc(), &AudioDocument::writeConfirmationRequested);
  EXPECT_FALSE(runs([&] { doc().requestWriteMetadata(); }));
  EXPECT_EQ(doc().status(), "Write blocked.");
  EXPECT_EQ(doc().error(), "Clearing every standard field is blocked in Settings.");
  // The blocked request took no review: a confirm finds none.
  doc().confirmWriteMetadata();
  EXPECT_EQ(doc().status(), "Review metadata again before writing.");

  ASSERT_TRUE(doc().setField("album", "x"));
  EXPECT_TRUE(runs([&] { doc().requestWriteMetadata(); }));
  EXPECT_EQ(writes(), 1);

  doc().setSetting("preventEmptyWrite", false);
  ASSERT_TRUE(doc().setField("title", ""));
  ASSERT_TRUE(doc().setField("artist", ""));
  EXPECT_TRUE(runs([&] { doc().requestWriteMetadata(); }));
  EXPECT_EQ(writes(), 2);
}

TEST_F(WriteRequest, TheReviewIsBoundToThePathAndTheWholeDraft) {
  openSong();
  ASSERT_TRUE(doc().setField("title", "New"));
  QSignalSpy reviews(&doc(), &AudioDocument::writeConfirmationRequested);
  doc().requestWriteMetadata();
  ASSERT_EQ(reviews.count(), 1);
  // An edit while the dialog is open needs a new review.
  ASSERT_TRUE(doc().setField("album", "Later"));
  EXPECT_FALSE(runs([&] { doc().confirmWriteMetadata(); }));
  EXPECT_EQ(doc().status(), "Review metadata again before writing.");
  EXPECT_FALSE(runs([&] { doc().confirmWriteMetadata(); }));

  doc().requestWriteMetadata();
  const QString before = doc().status();
  const QVariantMap drafts = doc().drafts();
  doc().cancelWriteMetadata();
  EXPECT_EQ(doc().status(), before);
  EXPECT_EQ(doc().drafts(), drafts);
  EXPECT_FALSE(runs([&] { doc().confirmWriteMetadata(); }));
  EXPECT_EQ(doc().status(), "Review metadata again before writing.");

  doc().requestWriteMetadata();
  EXPECT_TRUE(runs([&] { doc().confirmWriteMetadata(); }));
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(calls.last().drafts.value("title"), "New");
}

TEST_F(WriteRequest, TheReviewListsEveryChangeWithItsLabelAndTexts) {
  source.insert("customNameStyle", "id3");
  openSong("My Song.mp3");
  ASSERT_TRUE(doc().setField("title", "New"));
  ASSERT_TRUE(doc().setCustomValues("KARAOKE_PROVIDER", {"SF"}));
  ASSERT_TRUE(doc().setCustomValues("MOOD", {}));
  QSignalSpy reviews(&doc(), &AudioDocument::writeConfirmationRequested);
  doc().requestWriteMetadata();
  ASSERT_EQ(reviews.count(), 1);
  const QVariantMap review = reviews.first().first().toMap();
  EXPECT_EQ(review.value("fileName"), "My Song.mp3");
  EXPECT_EQ(review.value("path"), filePathForWrite);
  EXPECT_TRUE(review.value("backup").toBool());
  EXPECT_FALSE(review.value("cdgReminder").toBool());
  QMap<QString, QVariantMap> rows;
  for (const QVariant& row : review.value("changes").toList()) rows.insert(row.toMap().value("field").toString(), row.toMap());
  ASSERT_TRUE(rows.contains("title"));
  EXPECT_EQ(rows["title"].value("label"), "Title");
  EXPECT_EQ(rows["title"].value("before"), "Song");
  EXPECT_EQ(rows["title"].value("after"), "New");
  ASSERT_TRUE(rows.contains("custom:KARAOKE_PROVIDER"));
  EXPECT_EQ(rows["custom:KARAOKE_PROVIDER"].value("label"), "Karaoke Provider");
  EXPECT_EQ(rows["custom:KARAOKE_PROVIDER"].value("before"), "(Removed)");
  EXPECT_EQ(rows["custom:KARAOKE_PROVIDER"].value("after"), "1. SF");
}

TEST_F(WriteRequest, StagedChangesAndValueListsHaveRowsOfTheirOwn) {
  source.insert("id3v1", QVariantMap{{"present", false}});
  source.insert("multiWritableFields", QStringList{"genre"});
  openSong();
  ASSERT_TRUE(doc().setFieldValues("genre", {"Pop"}));
  replies["secondary"] = okWith([](FileResult& r) {
    r.review = {{"ready", true},
                {"approvedHash", QString(64, 'a')},
                {"target", QVariantMap{{"present", true}, {"version", "1.1"}, {"fields", QVariantMap{{"title", "Song"}}}}}};
  });
  runs([&] { doc().previewSecondary({{"action", "sync"}}); });
  ASSERT_TRUE(doc().stageSecondary());
  QSignalSpy reviews(&doc(), &AudioDocument::writeConfirmationRequested);
  doc().requestWriteMetadata();
  ASSERT_EQ(reviews.count(), 1) << "a staged trailer always asks";
  QMap<QString, QVariantMap> rows;
  for (const QVariant& row : reviews.first().first().toMap().value("changes").toList())
    rows.insert(row.toMap().value("field").toString(), row.toMap());
  EXPECT_EQ(rows.keys(), (QStringList{"__id3v1", "genre"}));
  EXPECT_EQ(rows["__id3v1"].value("label"), "Trailing ID3v1");
  EXPECT_EQ(rows["__id3v1"].value("before"), "No ID3v1 tag");
  EXPECT_TRUE(rows["__id3v1"].value("after").toString().startsWith("ID3v1.1 · Latin-1\ntitle: Song\n"));
  EXPECT_EQ(rows["genre"].value("label"), "Genre");
  EXPECT_EQ(rows["genre"].value("after"), "1. Pop");
}

TEST(WriteReviewTexts, Labels) {
  const struct {
    const char* key;
    const char* style;
    const char* label;
  } cases[] = {
      {"title", "id3", "Title"},          {"bpm", "id3", "BPM"},
      {"albumArtist", "id3", "Album artist"}, {"__chapterRepair", "id3", "Chapter repair"},
      {"custom:mood", "id3", "Custom · mood"}, {"custom:KARAOKE_PROVIDER", "id3", "Karaoke Provider"},
      {"custom:bpm", "id3", "Custom · bpm"},
  };
  for (const auto& c : cases) EXPECT_EQ(writeReviewLabel(c.key, c.style), c.label) << c.key;
}

TEST(WriteReviewTexts, HomeFolderIsShortenedOnlyAtAFolderBoundary) {
  EXPECT_EQ(homeShortenedFolder("/home/ann", "/home/ann"), "~");
  EXPECT_EQ(homeShortenedFolder("/home/ann/Music", "/home/ann"), "~/Music");
  EXPECT_EQ(homeShortenedFolder("/home/anna/Music", "/home/ann"), "/home/anna/Music");
  EXPECT_EQ(homeShortenedFolder("/srv/music", "/home/ann"), "/srv/music");
}

TEST(WriteReviewTexts, RecordSections) {
  EXPECT_EQ(chaptersReviewText({}), "No chapter records");
  EXPECT_EQ(lyricsReviewText({}), "No lyric records");
  EXPECT_EQ(artworkReviewText({}), "0 picture(s)");

  const QVariant null = QVariant::fromValue(nullptr);
  const QVariantList chapters{
      QVariantMap{{"kind", "chapter"}, {"elementId", "c1"}, {"title", "Intro"}, {"startTime", 1500},
                  {"endTime", 62001}, {"startOffset", null}, {"endOffset", 4096}},
      QVariantMap{{"kind", "toc"}, {"elementId", "t"}, {"title", ""}, {"children", QVariantList{"c1", "c2"}},
                  {"ordered", true}, {"topLevel", true}},
      QVariantMap{{"readOnly", true}, {"reason", "Embedded frames"}, {"kind", "chapter"}}};
  EXPECT_EQ(chaptersReviewText(chapters),
            "chapter · c1 · Intro\n1.500\u201362.001 s\nstartOffset · Unspecified\nendOffset · 4096\n"
            "toc · t · \nc1, c2 · Ordered · Top level\nProtected · Embedded frames");

  const QVariantList lyrics{
      QVariantMap{{"kind", "synchronized"}, {"language", "eng"}, {"description", "d"},
                  {"cues", QVariantList{QVariantMap{{"time", 0}, {"text", "A"}}, QVariantMap{{"time", 4294967295LL}, {"text", "\nB"}}}}},
      QVariantMap{{"kind", "plain"}, {"language", "XXX"}, {"description", ""}, {"text", "words"}},
      QVariantMap{{"kind", "plain"}, {"language", "deu"}, {"description", ""}, {"readOnly", true}, {"reason", "Limited"}}};
  EXPECT_EQ(lyricsReviewText(lyrics), "synchronized · eng · d\n0.000 s · A\n4294967.295 s · \nB\n"
                                      "plain · XXX · \nwords\nplain · deu · \nProtected · Limited");

  const QVariantList artwork{
      QVariantMap{{"type", 3}, {"mime", "image/png"}, {"description", ""}, {"sourceIndex", 0}},
      QVariantMap{{"type", 4}, {"mime", "image/jpeg"}, {"description", "Back"}},
      QVariantMap{{"type", 7}, {"mime", "image/png"}, {"description", ""}, {"sourceIndex", 1}}};
  EXPECT_EQ(artworkReviewText(artwork), "3 picture(s)\n1. Front cover · image/png\n"
                                        "2. Back cover · image/jpeg · Back · new/replaced image\n3. Type 7 · image/png");
}

TEST(WriteReviewTexts, StagedConversions) {
  EXPECT_EQ(id3v1ReviewText({}), "No ID3v1 tag");
  EXPECT_EQ(id3v1ReviewText({{"present", true}, {"version", "1.1"}, {"fields", QVariantMap{{"title", "T"}, {"track", 3}}}}),
            "ID3v1.1 · Latin-1\ntitle: T\nartist: \nalbum: \nyear: \ntrack: 3\ngenre: \ncomment: ");
  EXPECT_EQ(dffNativeReviewText({{"fields", QVariantMap{{"title", "T"}}}}), "title: T\nartist: (Absent)");
  const QVariantList removed{QVariantMap{{"sourceIndex", 2},
                                         {"record", QVariantMap{{"kind", "chapter"}, {"elementId", "c%1"}}},
                                         {"cause", "Overlaps 100%"}}};
  EXPECT_EQ(chapterRepairReviewText(removed, true),
            "Remove 1 inspected records; Rebuild contents from retained chapters.\n#2 · chapter · c%1 · Overlaps 100%");
  EXPECT_EQ(chapterRepairReviewText({}, false), "Remove 0 inspected records; Retain existing contents.\n");
  const QVariantMap report{{"encoding", "utf16"}, {"archives", 2}, {"discarded", 1}, {"restored", 0},
                           {"sourceArchived", true}};
  EXPECT_EQ(compatibilityReviewText({3, report, 2, false}),
            "ID3v2.3 · utf16\n2 archived · 1 discarded · 0 restored\nAll 2 decision pages reviewed. Archived fields "
            "are unavailable to other players.");
  EXPECT_TRUE(compatibilityReviewText({4, report, 1, true})
                  .endsWith("\nStructure normalization acknowledged. Exact original tag archive: kept privately. "
                            "Automatic restoration is not available."));
}

}  // namespace
}  // namespace sonmill::testing
