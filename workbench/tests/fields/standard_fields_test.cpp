// Edits of the standard fields: the gate, the limits, value lists, the
// changed-key list, revert and spacing clean-up.
#include "document/field_drafts.h"
#include "support/document_fixture.h"

namespace sonmill::testing {
namespace {

using Fields = DocumentFixture;

TEST_F(Fields, SingleValueLimits) {
  open(file("a.mp3"));
  EXPECT_TRUE(doc().setField("title", QString(4096, 'x')));
  EXPECT_FALSE(doc().setField("title", QString(4097, 'x')));
  EXPECT_EQ(doc().status(), "Edit not accepted.");
  EXPECT_TRUE(doc().error().startsWith("title must contain at most 4,096 characters"));
  EXPECT_FALSE(doc().setField("title", QString("a") + QChar(0)));
  EXPECT_EQ(doc().drafts().value("title").toString().size(), 4096);
  // The next accepted edit replaces the verdict.
  EXPECT_TRUE(doc().setField("album", "Album"));
  EXPECT_EQ(doc().status(), "Metadata changes staged.");
  EXPECT_TRUE(doc().error().isEmpty());
  // An accepted edit after any other status leaves it alone.
  doc().setStatus("Something else.", {});
  EXPECT_TRUE(doc().setField("album", "Other"));
  EXPECT_EQ(doc().status(), "Something else.");
}

TEST_F(Fields, TheEditGateRefusesSilently) {
  EXPECT_FALSE(doc().setField("title", "x")) << "no file";
  open(file("a.mp3"));
  QSignalSpy status(&doc(), &AudioDocument::statusChanged);
  EXPECT_FALSE(doc().setField("barcode", "x")) << "not writable";
  EXPECT_FALSE(doc().setField("nonsense", "x"));
  doc().setBusy(true);
  EXPECT_FALSE(doc().setField("title", "x"));
  doc().setBusy(false);
  EXPECT_EQ(status.count(), 0);
}

TEST_F(Fields, ConversionLocksBlockEveryEdit) {
  for (const QVariantMap& extra : {QVariantMap{{"sourceReadOnly", true}}, QVariantMap{{"requiresConversion", true}}}) {
    source = writableSource();
    source.insert(extra);
    document.reset();
    open(file("a.mp3"));
    EXPECT_FALSE(doc().fieldWritable("title"));
    EXPECT_FALSE(doc().setField("title", "x"));
    EXPECT_TRUE(doc().metadataFrozen());
  }
}

TEST_F(Fields, SettingTheLoadedValueBackLeavesNothingModified) {
  open(file("a.mp3"));
  QSignalSpy changed(&doc(), &AudioDocument::fieldsChanged);
  EXPECT_TRUE(doc().setField("title", "Song"));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(doc().setField("title", "Other"));
  EXPECT_TRUE(doc().dirty());
  EXPECT_EQ(doc().modifiedFields(), QStringList{"title"});
  EXPECT_TRUE(doc().setField("title", "Song"));
  EXPECT_FALSE(doc().dirty());
  EXPECT_TRUE(doc().modifiedFields().isEmpty());
}

TEST_F(Fields, CafCommas) {
  source.insert("valueSeparator", ",");
  open(file("a.mp3"));
  EXPECT_FALSE(doc().setField("artist", "X, Y"));
  EXPECT_EQ(doc().error(), "CAF separates values with commas; use Values for separate entries.");
  EXPECT_TRUE(doc().setField("title", "X, Y")) << "not a multi-value key";
  EXPECT_FALSE(doc().setFieldValues("artist", {"X", "Y, Z"}));
  EXPECT_EQ(doc().error(), "CAF separates values with commas; each individual value must not contain a comma.");
}

TEST_F(Fields, ValueListsTable) {
  open(file("a.mp3"));
  QVariantList sixtyFive;
  for (int i = 0; i < 65; ++i) sixtyFive.append(QString::number(i));
  const struct {
    const char* name;
    QVariantList values;
    bool accepted;
  } cases[] = {{"65 entries", sixtyFive, false},
               {"an empty entry", {"X", ""}, false},
               {"a number", {"X", 5}, false},
               {"too long", {QString(4097, 'x')}, false},
               {"two texts", {"X", "Y"}, true},
               {"empty list", {}, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(doc().setFieldValues("genre", c.values), c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(doc().status(), "Values rejected.") << c.name;
    }
  }
  EXPECT_FALSE(doc().setFieldValues("title", {"X"})) << "not a multi-value key";
}

TEST_F(Fields, ValueListDraftsAndTheFilesOwnList) {
  open(file("a.mp3"));
  EXPECT_EQ(doc().fieldValues("artist"), (QVariantList{"A", "B"}));
  ASSERT_TRUE(doc().setFieldValues("artist", {}));
  EXPECT_EQ(doc().drafts().value("__values").toMap().value("artist"), QVariantList());
  EXPECT_EQ(doc().drafts().value("artist"), "");
  EXPECT_EQ(doc().fieldValues("artist"), QVariantList());
  ASSERT_TRUE(doc().setFieldValues("artist", {"A", "B"}));
  EXPECT_FALSE(doc().drafts().value("__values").toMap().contains("artist"));
  EXPECT_TRUE(doc().modifiedFields().isEmpty());
  ASSERT_TRUE(doc().setFieldValues("artist", {"A", "C"}));
  EXPECT_EQ(doc().modifiedFields(), QStringList{"artist"}) << "first value unchanged, list changed";
  ASSERT_TRUE(doc().setField("artist", "A"));
  EXPECT_FALSE(doc().drafts().value("__values").toMap().contains("artist")) << "a single value replaces the list";
  ASSERT_TRUE(doc().setField("artist", "Solo"));
  EXPECT_EQ(doc().fieldValues("artist"), QVariantList{"Solo"});
}

TEST_F(Fields, ModifiedFieldsOrder) {
  open(file("a.mp3"));
  ASSERT_TRUE(doc().setField("genre", "Rock"));
  ASSERT_TRUE(doc().setField("title", "T"));
  ASSERT_TRUE(doc().setCustomValues("ZED", {"1"}));
  ASSERT_TRUE(doc().setCustomValues("ALPHA", {"1"}));
  EXPECT_EQ(doc().modifiedFields(), (QStringList{"title", "genre", "custom:ALPHA", "custom:ZED"}));
}

TEST_F(Fields, RevertAndCleanSpacing) {
  open(file("a.mp3"));
  ASSERT_TRUE(doc().setField("title", "  Two   words\there "));
  ASSERT_TRUE(doc().setField("comment", "  keep   inner  "));
  doc().cleanSpacing();
  EXPECT_EQ(doc().drafts().value("title"), "Two words here");
  EXPECT_EQ(doc().drafts().value("comment"), "keep   inner");
  EXPECT_EQ(doc().fieldValues("artist").size(), 2) << "a field with two values is left alone";
  EXPECT_EQ(doc().status(),
            "Spacing cleaned in writable single-value fields. Multiple values preserved. Review before saving.");
  QSignalSpy documentSpy(&doc(), &AudioDocument::documentChanged);
  doc().revert();
  EXPECT_FALSE(doc().dirty());
  EXPECT_EQ(documentSpy.count(), 1);
  EXPECT_EQ(doc().status(), "Edits reverted.");
}

TEST(StagedConversion, FieldsShowTheConversionTarget) {
  const QVariantMap target{{"fields", QVariantMap{{"title", "Converted"}}},
                           {"artwork", QVariantList{}},
                           {"multiple", QVariantMap{{"artist", QVariantList{"Z"}}}}};
  const QVariantMap report{{"target", target}};
  const QVariantMap loaded{{"title", "Song"}, {"__custom", QVariantMap()}, {"__artwork", QVariantList()}};
  QVariantMap drafts = loaded;
  drafts.insert("__id3", QVariantMap{{"version", 4}});
  const QVariantMap view = fieldsView(drafts, report, true);
  EXPECT_EQ(view.value("title"), "Converted");
  EXPECT_FALSE(view.contains("__id3"));
  EXPECT_FALSE(view.contains("__chapters"));
  EXPECT_EQ(fieldValuesOf("artist", drafts, loaded, {}, report.value("target").toMap(), true), QVariantList{"Z"});
  const QVariantMap source{{"custom", QVariantList{QVariantMap{{"key", "OLD"}, {"values", QVariantList{"1"}}}}}};
  const QVariantList converted{QVariantMap{{"key", "NEW"}, {"values", QVariantList{}}}};
  EXPECT_EQ(modifiedFieldKeys(view, drafts, loaded, source, converted, true),
            (QStringList{"__id3", "title", "custom:OLD", "custom:NEW"}));
}

TEST_F(Fields, SaveAllowedAndFrozen) {
  EXPECT_FALSE(doc().metadataSaveAllowed()) << "no file";
  engines.readMetadata = [this](const QString& path, const CancelFlagRef&) {
    FileResult result;
    result.ok = true;
    result.snapshot = snapshotFor(path, source);
    result.snapshot.formatLabel = "Dff";
    result.snapshot.tagKind = "DffNative";
    return result;
  };
  document.reset();
  open(file("a.dff"));
  EXPECT_TRUE(doc().metadataSaveAllowed());
  EXPECT_EQ(doc().formatLabel(), "DFF");
  EXPECT_EQ(doc().tagVersionLabel(), "DFF native text");
  ASSERT_TRUE(doc().setField("title", "Edited"));
  EXPECT_FALSE(doc().metadataSaveAllowed()) << "a dirty DFF needs a native text choice";
  EXPECT_FALSE(doc().metadataFrozen());

  source.insert("requiresConversion", true);
  document.reset();
  open(file("b.dff"));
  EXPECT_FALSE(doc().metadataSaveAllowed());
  EXPECT_TRUE(doc().metadataFrozen());
}

TEST(ValuesReviewText, NumbersEachEntry) {
  EXPECT_EQ(valuesReviewText({"a", "b"}), "1. a\n2. b");
  EXPECT_EQ(valuesReviewText({}), "(Removed)");
}

}  // namespace
}  // namespace sonmill::testing
