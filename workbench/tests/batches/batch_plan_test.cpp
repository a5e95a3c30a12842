// The batch operations: which requests are refused outright, and what one
// file's plan becomes for each shape of its existing values.
#include "worker/batch_jobs.h"

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

QVariantMap set(const QString& value) { return {{"action", "set"}, {"value", value}}; }
QVariantMap action(const QString& name) { return {{"action", name}}; }

TEST(BatchOperations, RefusalsNameTheFirstProblem) {
  const QString none = "Choose at least one field to change.";
  const QString standard = "Batch edits support the seven standard fields only.";
  const QString value = "Enter a value of at most 4,096 characters, or choose Clear explicitly.";
  QVariantMap eight;
  for (const char* key : {"title", "artist", "album", "year", "track", "genre", "comment", "albumArtist"})
    eight.insert(key, action("clear"));
  const struct {
    const char* name;
    QVariantMap operations;
    QString refusal;
  } cases[] = {
      {"no entry", {}, none},
      {"eight entries, one unknown", eight, none},
      {"unknown field", {{"albumArtist", set("X")}}, standard},
      {"unknown action", {{"title", action("keep")}}, standard},
      {"only spaces", {{"title", set("   ")}}, value},
      {"4,097 units", {{"title", set(QString(4097, 'x'))}}, value},
      {"4,096 units plus spaces counted before trimming", {{"title", set(QString(4095, 'x') + "  ")}}, value},
      {"NUL", {{"title", set(QString("a") + QChar(0) + "b")}}, value},
      {"exactly 4,096 units", {{"title", set(QString(4096, 'x'))}}, ""},
      {"clear and clean need no value", {{"title", action("clear")}, {"comment", action("clean")}}, ""},
  };
  for (const auto& row : cases) EXPECT_EQ(validateBatchOperations(row.operations), row.refusal) << row.name;
}

// A file whose report says what is writable and which fields hold lists.
FileSnapshot fileWith(const QVariantMap& fields, const QVariantMap& multiple = {}, const QString& separator = "") {
  FileSnapshot snapshot;
  snapshot.fields = fields;
  snapshot.originalMetadata = {{"writableFields", QStringList{"title", "artist", "album", "year", "track", "genre", "comment"}},
                               {"multiWritableFields", QStringList{"genre"}},
                               {"valueSeparator", separator},
                               {"multiple", multiple}};
  return snapshot;
}

TEST(BatchPlan, EachShapeOfExistingValuesPlansOrBlocksAsReviewedByHand) {
  const QVariantMap twoArtists{{"artist", QVariantList{"A", "B"}}};
  const QVariantMap twoGenres{{"genre", QVariantList{"Rock", "Pop"}}};
  QVariantList many;
  for (int at = 0; at < 64; ++at) many.append(QString::number(at));
  const struct {
    const char* name;
    FileSnapshot snapshot;
    QVariantMap operations;
    QString note;
    QVariantMap changedKeys;  // expected edit entries
  } cases[] = {
      {"clean on a comment trims only the ends", fileWith({{"comment", "  one  two\n three \t"}}),
       {{"comment", action("clean")}}, "", {{"comment", "one  two\n three"}}},
      {"clean on a title collapses inner runs", fileWith({{"title", " a \t\n b  c "}}), {{"title", action("clean")}}, "",
       {{"title", "a b c"}}},
      {"same single value plans nothing", fileWith({{"title", "Same"}}), {{"title", set("Same")}}, "", {{"title", "Same"}}},
      {"clean on separate values", fileWith({{"artist", "A; B"}}, twoArtists), {{"artist", action("clean")}},
       "artist: clean separate values individually in Meta → Values.", {}},
      {"setting the joined text of a fixed list", fileWith({{"artist", "A; B"}}, twoArtists), {{"artist", set("A; B")}},
       "artist: replacing the complete value list requires individual Values or Compatibility review.", {}},
      {"a fixed list replaced by another value", fileWith({{"artist", "A; B"}}, twoArtists), {{"artist", set("C")}}, "",
       {{"artist", "C"}}},
      {"a multi-writable list becomes one value", fileWith({{"genre", "Rock; Pop"}}, twoGenres), {{"genre", set("Jazz")}},
       "", {{"genre", "Jazz"}, {"__values", QVariantMap{{"genre", QVariantList{"Jazz"}}}}}},
      {"a multi-writable list cleared", fileWith({{"genre", "Rock; Pop"}}, twoGenres), {{"genre", action("clear")}}, "",
       {{"genre", ""}, {"__values", QVariantMap{{"genre", QVariantList{}}}}}},
      {"64 values", fileWith({{"genre", "x"}}, {{"genre", many}}), {{"genre", set("Jazz")}},
       "genre: the complete existing value exceeds batch review limits; use individual Meta review.", {}},
      {"a CAF comma", fileWith({{"genre", ""}}, {}, ","), {{"genre", set("Rock, Pop")}},
       "genre: CAF comma-separated values require individual Values editing.", {}},
      {"the first note in key order wins", fileWith({{"title", ""}, {"album", ""}}, {}, ","),
       {{"title", set("a,b")}, {"album", set("c,d")}},
       "album: CAF comma-separated values require individual Values editing.", {}},
  };
  for (const auto& row : cases) {
    QVariantMap edit = row.snapshot.fields;
    EXPECT_EQ(planBatchEdit(row.operations, row.snapshot, edit), row.note) << row.name;
    if (!row.note.isEmpty()) continue;
    for (auto expected = row.changedKeys.begin(); expected != row.changedKeys.end(); ++expected)
      EXPECT_EQ(edit.value(expected.key()), expected.value()) << row.name << " " << expected.key().toStdString();
  }

  FileSnapshot locked = fileWith({{"title", "Old"}});
  locked.originalMetadata.insert("writableFields", QStringList{});
  QVariantMap edit = locked.fields;
  EXPECT_EQ(planBatchEdit({{"title", set("New")}}, locked, edit), "title: this field is protected or unsupported.");
}

TEST(BatchPlan, FieldValuesComeFromTheListElseTheOneNonEmptyValue) {
  EXPECT_EQ(batchFieldValues(fileWith({{"artist", "A; B"}}, {{"artist", QVariantList{"A", "B"}}}), "artist"),
            QStringList({"A", "B"}));
  EXPECT_EQ(batchFieldValues(fileWith({{"title", "T"}}), "title"), QStringList{"T"});
  EXPECT_TRUE(batchFieldValues(fileWith({{"title", ""}}), "title").isEmpty());
}

}  // namespace
}  // namespace sonmill::testing
