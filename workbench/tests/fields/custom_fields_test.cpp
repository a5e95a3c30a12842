// Custom field names per style, the merge of drafts by name, the 128-draft
// cap and the karaoke provider built on them.
#include "document/custom_fields.h"
#include "support/document_fixture.h"
#include "worker/karaoke_provider.h"

#include <QRandomGenerator>

namespace sonmill::testing {
namespace {

TEST(CustomNames, RulesPerStyle) {
  const QStringList reserved{"TITLE"};
  const struct {
    const char* style;
    QString name;
    bool accepted;
  } cases[] = {
      {"mp4", "----:com.other:NAME", true},
      {"mp4", "----::NAME", false},
      {"mp4", "----:com.other:", false},
      {"mp4", "----: com.other:NAME", false},
      {"mp4", "plain:colon", false},
      {"mp4", "PLAIN", true},
      {"vorbis", "A=B", false},
      {"vorbis", "rating:x", false},
      {"vorbis", "TILDE~", false},
      {"ape", "TILDE~", true},
      {"ape", "A", false},
      {"vorbis", "A", true},
      {"caf", "lower only", false},
      {"caf", ".Hidden", false},
      {"caf", "Release date", false},
      {"caf", "Title", true},
      {"vorbis", "Title", false},
      {"id3", "title", false},
      {"id3", QString(128, 'N'), true},
      {"id3", QString(129, 'N'), false},
      {"id3", "TRAILING ", false},
      {"id3", "BELL\a", false},
      {"id3", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(customNameAcceptable(c.name, c.style, reserved), c.accepted) << c.style << " " << c.name.toStdString();
  EXPECT_EQ(storedCustomName("----:com.apple.iTunes:MOOD", "mp4"), "MOOD");
  EXPECT_EQ(storedCustomName("----:com.apple.iTunes:a:b", "mp4"), "----:com.apple.iTunes:a:b");
  EXPECT_FALSE(customValuesAcceptable({"a,b"}, "caf", true));
  EXPECT_FALSE(customValuesAcceptable({"a", "b"}, "id3", false));
  EXPECT_TRUE(customValuesAcceptable({}, "id3", false));
}

// Random names of every kind of character: whatever a style accepts keeps
// the rules that hold for all styles and for that style.
TEST(CustomNames, RandomNamesNeverBreakTheRules) {
  QRandomGenerator random(7);
  const QList<char16_t> alphabet{u'a', u'Z', u' ', u':', u'=', u'~', u'.', u'-', u'\t', u'\x01', u'\x7f',
                                 u'\x85', u'\u00e9', u'\u2028', u'0', u'_'};
  for (const QString style : {"id3", "mp4", "caf", "ape", "vorbis", "asf"}) {
    for (int round = 0; round < 3000; ++round) {
      QString name = round % 5 == 0 ? QStringLiteral("----:") : QString();
      const int length = static_cast<int>(random.bounded(0, 12));
      for (int i = 0; i < length; ++i) name.append(QChar(alphabet[random.bounded(alphabet.size())]));
      if (!customNameAcceptable(name, style, {"RESERVED"})) continue;
      SCOPED_TRACE(style.toStdString() + " '" + name.toStdString() + "'");
      ASSERT_FALSE(name.isEmpty());
      ASSERT_LE(name.size(), 128);
      ASSERT_FALSE(name.front().isSpace() || name.back().isSpace());
      for (const QChar c : name) ASSERT_NE(c.category(), QChar::Other_Control);
      const bool printable = std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
      EXPECT_TRUE(style != "ape" || printable);
      EXPECT_TRUE(style != "vorbis" || !name.contains('='));
      EXPECT_TRUE(style != "mp4" || name.startsWith("----:") || !name.contains(':'));
      EXPECT_TRUE(style != "caf" || !name.startsWith('.'));
    }
  }
}

using Custom = DocumentFixture;

TEST_F(Custom, DraftsMergeByNameForStylesThatIgnoreCase) {
  for (const QString style : {"vorbis", "id3"}) {
    source = writableSource(style);
    document.reset();
    open(file("a.ogg"));
    ASSERT_TRUE(doc().setCustomValues("Mood", {"calm"}));
    ASSERT_TRUE(doc().setCustomValues("MOOD", {"wild"}));
    const QVariantMap drafts = doc().drafts().value("__custom").toMap();
    if (style == "vorbis")
      EXPECT_EQ(drafts, (QVariantMap{{"Mood", QVariantList{"wild"}}}));
    else
      EXPECT_EQ(drafts.size(), 2);
  }
}

TEST_F(Custom, SourceRowsReadOnlyRowsAndSettingBack) {
  source.insert("custom", QVariantList{QVariantMap{{"key", "MOOD"}, {"values", QVariantList{"calm"}}, {"readOnly", false}},
                                       QVariantMap{{"key", "MOOD"}, {"values", QVariantList{"slow"}}, {"readOnly", false}},
                                       QVariantMap{{"key", "LOCKED"}, {"values", QVariantList{"x"}}, {"readOnly", true}}});
  open(file("a.mp3"));
  EXPECT_EQ(doc().customFields().size(), 2);
  EXPECT_EQ(doc().customFields().first().toMap().value("values"), (QVariantList{"calm", "slow"}));
  EXPECT_FALSE(doc().setCustomValues("LOCKED", {"y"}));
  EXPECT_EQ(doc().status(), "Custom field is read only.");
  ASSERT_TRUE(doc().setCustomValues("MOOD", {}));
  EXPECT_TRUE(doc().customFields().first().toMap().value("removed").toBool());
  ASSERT_TRUE(doc().setCustomValues("MOOD", {"calm", "slow"}));
  EXPECT_FALSE(doc().modifiedFields().contains("custom:MOOD"));
  EXPECT_FALSE(doc().setCustomValues("RESERVED", {"x"}));
  EXPECT_EQ(doc().status(), "Custom field rejected.");
  EXPECT_EQ(doc().error(), "Use an unreserved name and values supported by this format. The accepted draft was preserved.");
}

TEST_F(Custom, AtMost128Drafts) {
  open(file("a.mp3"));
  for (int i = 0; i < 128; ++i) ASSERT_TRUE(doc().setCustomValues(QString("F%1").arg(i), {"v"}));
  EXPECT_FALSE(doc().setCustomValues("ONE_MORE", {"v"}));
  EXPECT_EQ(doc().status(), "At most 128 custom edits are supported.");
  EXPECT_TRUE(doc().setCustomValues("F5", {"w"}));
}

TEST_F(Custom, KaraokeProvider) {
  open(file("a.mp3"));
  EXPECT_TRUE(doc().karaokeProviderWritable());
  EXPECT_TRUE(doc().setKaraokeProvider("  sc "));
  EXPECT_EQ(doc().karaokeProvider(), "SC");
  EXPECT_EQ(doc().drafts().value("__custom").toMap().value("KARAOKE_PROVIDER"), QVariantList{"SC"});
  for (const QString bad : {"ABCD", "S-C"}) {
    EXPECT_FALSE(doc().setKaraokeProvider(bad));
    EXPECT_EQ(doc().status(), "Provider rejected.");
    EXPECT_EQ(doc().error(), QString::fromUtf8("Use 1–3 letters or digits. The accepted draft was preserved."));
  }
  EXPECT_TRUE(doc().setKaraokeProvider(""));
  EXPECT_FALSE(doc().dirty());

  source.insert("custom", QVariantList{QVariantMap{{"key", "KARAOKE_PROVIDER"}, {"values", QVariantList{"SC", "SF"}}}});
  document.reset();
  open(file("b.mp3"));
  EXPECT_TRUE(doc().karaokeProvider().isEmpty());
  EXPECT_FALSE(doc().karaokeProviderWritable());
  EXPECT_EQ(doc().karaokeProviderWarning(),
            QString::fromUtf8("Existing provider values need review in More → Custom Fields. They are preserved."));
}

TEST_F(Custom, SuggestionsAndFilenameFill) {
  const struct {
    const char* name;
    const char* suggestion;
  } cases[] = {{"[SC] Artist - Title.mp3", "SC"},
               {"Artist - Title [sf].mp3", "SF"},
               {"Artist [SC] - Title.mp3", ""},
               {"[SC] Artist [SF].mp3", ""},
               {"[ZZZ] Artist - Title.mp3", ""},
               {"[SC].mp3", ""}};
  for (const auto& c : cases) {
    document.reset();
    open(file(c.name));
    EXPECT_EQ(doc().karaokeProviderSuggestion(), c.suggestion) << c.name;
  }
  document.reset();
  open(file("[SC] Some Artist - Some Title.mp3"));
  doc().useFilename();
  EXPECT_EQ(doc().drafts().value("artist"), "Some Artist");
  EXPECT_EQ(doc().drafts().value("title"), "Some Title");
  EXPECT_EQ(doc().status(), "Artist and title filled from the filename. Review before saving.");
  for (const char* name : {"NoSeparator.mp3", " - Title only.mp3"}) {
    document.reset();
    open(file(name));
    doc().useFilename();
    EXPECT_EQ(doc().status(), "Use a filename like Artist - Title to fill both fields.") << name;
    EXPECT_FALSE(doc().dirty());
  }
}

TEST_F(Custom, FilenamePreviewFollowsTheTemplate) {
  open(file("a.mp3"));
  QSignalSpy changed(&doc(), &AudioDocument::filenameChanged);
  doc().setFilenameFormat("%t");
  EXPECT_EQ(changed.count(), 1);
  doc().setFilenameFormat("%t");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(doc().filenamePreview(), "Song.mp3");
  ASSERT_TRUE(doc().setField("title", "Other"));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(doc().filenamePreview(), "Other.mp3");
}

TEST(KaraokeProviderField, NamesPerStyle) {
  EXPECT_TRUE(isKaraokeProviderField("----:com.apple.iTunes:KARAOKE_PROVIDER", "mp4"));
  EXPECT_FALSE(isKaraokeProviderField("----:com.apple.iTunes:karaoke_provider", "mp4"));
  EXPECT_FALSE(isKaraokeProviderField("karaoke_provider", "id3"));
  EXPECT_TRUE(isKaraokeProviderField("karaoke_provider", "vorbis"));
  EXPECT_EQ(loadKaraokeProviders().first().toMap().value("code"), "SC");
}

}  // namespace
}  // namespace sonmill::testing
