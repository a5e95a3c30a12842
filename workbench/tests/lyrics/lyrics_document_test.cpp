// Lyric drafts: staging a list through the tag library's validation, the
// reviewed LRC import with its offset, and the export of one record.
#include "document/lyric_import.h"
#include "support/engine_fixture.h"

namespace sonmill::testing {
namespace {

QVariantMap lrcImport(const QList<qint64>& times, qint64 offset = 0) {
  QVariantList cues;
  for (qint64 time : times) cues.append(QVariantMap{{"time", time}, {"text", QString("L%1").arg(cues.size() + 1)}});
  return {{"ok", true}, {"cues", cues}, {"offsetMs", offset}, {"offsetApplied", false},
          {"metadata", QVariantList{QVariantMap{{"key", "ar"}, {"value", "Artist"}}}}};
}

QList<qint64> cueTimes(const QVariantMap& record) {
  QList<qint64> times;
  for (const QVariant& cue : record.value("cues").toList()) times.append(cue.toMap().value("time").toLongLong());
  return times;
}

TEST(LrcImportRecord, OffsetsMoveCuesWithoutEverClipping) {
  constexpr qint64 last = 4294967295LL;
  const qint64 twoTo31 = qint64(1) << 31;
  const struct {
    QList<qint64> times;
    qint64 offset;
    bool apply;
    std::optional<QList<qint64>> shifted;
  } cases[] = {
      {{300, 900}, 500, true, std::nullopt},
      {{300, 900}, 500, false, QList<qint64>{300, 900}},
      {{600, 900}, 500, true, QList<qint64>{100, 400}},
      {{last - 10}, -10, true, QList<qint64>{last}},
      {{last - 9}, -10, true, std::nullopt},
      {{0}, -twoTo31, true, QList<qint64>{twoTo31}},
      {{twoTo31 - 1}, twoTo31 - 1, true, QList<qint64>{0}},
      {{last}, -twoTo31, true, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto record = lrcImportRecord(lrcImport(c.times, c.offset), "eng", "d", c.apply);
    ASSERT_EQ(record.has_value(), c.shifted.has_value()) << c.offset;
    if (record) {
      EXPECT_EQ(cueTimes(*record), *c.shifted);
    }
  }
}

TEST(LrcImportRecord, EachLineAfterTheFirstStartsWithALineFeedAndHeadersStayOut) {
  const auto record = lrcImportRecord(lrcImport({1, 2, 3}), "eng", "Verse", false);
  ASSERT_TRUE(record);
  QStringList texts;
  for (const QVariant& cue : record->value("cues").toList()) texts.append(cue.toMap().value("text").toString());
  EXPECT_EQ(texts, (QStringList{"L1", "\nL2", "\nL3"}));
  EXPECT_EQ(record->value("kind"), "synchronized");
  EXPECT_EQ(record->value("timestampFormat"), 2);
  EXPECT_EQ(record->value("contentType"), 1);
  EXPECT_EQ(record->value("language"), "eng");
  EXPECT_EQ(record->value("description"), "Verse");
  EXPECT_FALSE(record->contains("metadata"));
}

class Lyrics : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    source.insert("lyricsWritable", true);
    source.insert("lyricsVersion", 4);
    source.insert("lyrics", QVariantList{});
  }

  void importReview(const QVariantMap& review) {
    replies["lyrics-import"] = okWith([review](FileResult& r) { r.lyricImport = review; });
    ASSERT_TRUE(runs([&] { doc().importLrc(QUrl::fromLocalFile(folder.filePath("song.lrc"))); }));
  }
};

TEST_F(Lyrics, AReviewedImportIsStagedAsOneRecordAndTheReviewEnds) {
  open(file("a.mp3"));
  importReview(lrcImport({1000, 2000, 3000}, 500));
  EXPECT_FALSE(doc().stageLrc("eng", "", true, false));
  EXPECT_FALSE(doc().dirty());
  ASSERT_TRUE(doc().stageLrc("eng", "", true, true));
  EXPECT_TRUE(doc().lyricImport().isEmpty());
  ASSERT_EQ(doc().lyrics().size(), 1);
  EXPECT_EQ(cueTimes(doc().lyrics().first().toMap()), (QList<qint64>{500, 1500, 2500}));
  EXPECT_EQ(doc().status(), "Lyrics staged. Review before Write Metadata or Save Copy.");
  EXPECT_FALSE(doc().stageLrc("eng", "", true, true)) << "no review is left";
}

TEST_F(Lyrics, AnOffsetPastTheTimelineStagesNothingAndKeepsTheReview) {
  open(file("a.mp3"));
  importReview(lrcImport({300}, 500));
  EXPECT_FALSE(doc().stageLrc("eng", "", true, true));
  EXPECT_EQ(doc().status(), "Import was not applied.");
  EXPECT_EQ(doc().error(), "The offset puts a cue outside the supported timeline. Review it instead of clipping cues.");
  EXPECT_FALSE(doc().dirty());
  EXPECT_FALSE(doc().lyricImport().isEmpty());
  EXPECT_TRUE(doc().stageLrc("eng", "", false, true));
}

TEST_F(Lyrics, ARefusedRecordKeepsTheReviewForAnotherTry) {
  open(file("a.mp3"));
  importReview(lrcImport({10, 20}));
  EXPECT_FALSE(doc().stageLrc("english", "", false, true));
  EXPECT_EQ(doc().status(), "Lyrics were not changed.");
  EXPECT_FALSE(doc().error().isEmpty());
  EXPECT_FALSE(doc().lyricImport().isEmpty());
  EXPECT_TRUE(doc().stageLrc("eng", "", false, true));
}

TEST_F(Lyrics, ASecondImportFirstEndsThePendingReview) {
  open(file("a.mp3"));
  importReview(lrcImport({10}));
  QSignalSpy changed(&doc(), &AudioDocument::lyricImportChanged);
  jobGate = std::make_shared<Gate>();
  replies["lyrics-import"] = okWith([](FileResult& r) { r.lyricImport = lrcImport({20}); });
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().importLrc(QUrl::fromLocalFile(folder.filePath("other.lrc")));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(doc().lyricImport().isEmpty());
  jobGate->open = true;
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(cueTimes(doc().lyricImport()), QList<qint64>{20});
}

TEST_F(Lyrics, TheImportReviewOutlivesOpeningAnotherFile) {
  open(file("a.mp3"));
  importReview(lrcImport({10}));
  open(file("b.mp3"));
  EXPECT_FALSE(doc().lyricImport().isEmpty());
  doc().clearLyricImport();
  EXPECT_TRUE(doc().lyricImport().isEmpty());
}

TEST_F(Lyrics, StagingTheSameListAgainChangesNothing) {
  open(file("a.mp3"));
  const QVariantList records{QVariantMap{{"kind", "plain"}, {"language", "eng"}, {"description", ""}, {"text", "words"}}};
  ASSERT_TRUE(doc().setLyrics(records)) << doc().error().toStdString();
  QSignalSpy fields(&doc(), &AudioDocument::fieldsChanged);
  QSignalSpy status(&doc(), &AudioDocument::statusChanged);
  EXPECT_TRUE(doc().setLyrics(records));
  EXPECT_EQ(fields.count(), 0);
  EXPECT_EQ(status.count(), 0);
}

TEST_F(Lyrics, GuardsOfEditingAndExport) {
  source.insert("lyricsWritable", false);
  open(file("a.mp3"));
  EXPECT_FALSE(doc().lyricsWritable());
  EXPECT_FALSE(doc().setLyrics({}));
  EXPECT_FALSE(runs([&] { doc().importLrc(QUrl::fromLocalFile(folder.filePath("a.lrc"))); }));
  EXPECT_EQ(doc().suggestedLrcUrl(), QUrl::fromLocalFile(folder.filePath("a.lrc")));

  source.insert("lyricsWritable", true);
  const QVariantMap record{{"kind", "synchronized"}, {"language", "eng"}, {"description", ""},
                           {"timestampFormat", 2}, {"contentType", 1},
                           {"cues", QVariantList{QVariantMap{{"time", 5}, {"text", "a"}}}}};
  source.insert("lyrics", QVariantList{record});
  engines.readMetadata = [this, record](const QString& path, const CancelFlagRef&) {
    FileResult result;
    result.ok = true;
    result.snapshot = snapshotFor(path, source);
    result.snapshot.fields.insert("__lyrics", QVariantList{record});
    return result;
  };
  document.reset();
  open(file("a.mp3"));
  const QUrl target = QUrl::fromLocalFile(folder.filePath("out.lrc"));
  EXPECT_FALSE(runs([&] { doc().exportLrc(1, target); }));
  EXPECT_FALSE(runs([&] { doc().exportLrc(-1, target); }));
  replies["lyrics-export"] = okWith([this](FileResult& r) { r.outputPath = folder.filePath("out.lrc"); });
  EXPECT_TRUE(runs([&] { doc().exportLrc(0, target); }));
  EXPECT_EQ(calls.last().input, record);
  EXPECT_EQ(doc().status(), "Lyrics exported to " + folder.filePath("out.lrc"));
}

}  // namespace
}  // namespace sonmill::testing
