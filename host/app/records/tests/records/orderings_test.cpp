#include "records/orderings.h"

#include <gtest/gtest.h>

namespace kolo::records {
namespace {

TEST(Orderings, LibraryRowsByArtistTitlePathInCodeUnits) {
  QList<LibraryListRow> rows{{"abba", "Song", "/b"}, {"Zed", "Song", "/z"}, {"Zed", "Song", "/a"},
                             {"", "Solo", "/s"},     {"Zed", "Alpha", "/y"}, {"\u00c9lan", "X", "/e"}};
  sortLibraryListRows(rows);
  QStringList paths;
  for (const LibraryListRow& row : rows) paths << row.path;
  // Empty artist first, "Z" (0x5A) before "a" (0x61), "É" (0xC9) after both.
  EXPECT_EQ(paths, (QStringList{"/s", "/y", "/a", "/z", "/b", "/e"}));
}

TEST(Orderings, FolderFilesByCollationIgnoringCase) {
  QFileInfoList files{QFileInfo("/music/beta.mp3"), QFileInfo("/music/Alpha.mp3"),
                      QFileInfo("/music/alpha2.mp3"), QFileInfo("/music/Gamma.mp3")};
  sortFolderFiles(files);
  QStringList names;
  for (const QFileInfo& file : files) names << file.fileName();
  EXPECT_EQ(names, (QStringList{"Alpha.mp3", "alpha2.mp3", "beta.mp3", "Gamma.mp3"}));
}

QVariant entry(const QString& name, const QVariant& playedAt) {
  QVariantMap map{{"name", name}};
  if (playedAt.isValid()) map.insert("playedAt", playedAt);
  return map;
}

TEST(Orderings, SessionHistoryTimedEntriesFirstAscending) {
  QVariantList entries{entry("zero", 0.0),     entry("late", 300.5), entry("text", QString("100")),
                       entry("missing", {}),  entry("early", 100),   entry("negative", -5.0),
                       entry("middle", qlonglong(200))};
  sortSessionHistoryEntries(entries);
  QStringList names;
  for (const QVariant& e : entries) names << e.toMap().value("name").toString();
  EXPECT_EQ(names.mid(0, 3), (QStringList{"early", "middle", "late"}));
  QStringList untimed = names.mid(3);
  untimed.sort();  // ties may come out in any order
  EXPECT_EQ(untimed, (QStringList{"missing", "negative", "text", "zero"}));
}

TEST(Orderings, SessionHistoryComparatorIsExactlyTheStatedRule) {
  const struct {
    QVariant a, b;
    bool before;
  } cases[] = {
      {entry("a", 1.0), entry("b", 2.0), true},  {entry("a", 2.0), entry("b", 1.0), false},
      {entry("a", 1.0), entry("b", 1.0), false}, {entry("a", 1.0), entry("b", 0.0), true},
      {entry("a", 0.0), entry("b", 1.0), false}, {entry("a", 0.0), entry("b", -1.0), false},
      {entry("a", 5.0), entry("b", {}), true},   {entry("a", "5"), entry("b", 9.0), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(playedAtSortsBefore(c.a, c.b), c.before)
        << c.a.toMap().value("playedAt").toString().toStdString() << " vs "
        << c.b.toMap().value("playedAt").toString().toStdString();
}

TEST(Orderings, HotbarRowsByFunctionKeyNumber) {
  const struct {
    QString key;
    int number;
  } keys[] = {{"F1", 1}, {"F12", 12}, {"F5", 5}, {"Fx", 999}, {"", 999}, {"F", 999}};
  for (const auto& k : keys) EXPECT_EQ(hotbarKeyNumber(k.key), k.number) << k.key.toStdString();

  QVariantList rows{QVariantMap{{"key", "F10"}, {"id", "a"}}, QVariantMap{{"key", "F5"}, {"id", "b"}},
                    QVariantMap{{"key", "F2"}, {"id", "c"}}, QVariantMap{{"key", "F5"}, {"id", "d"}}};
  sortFunctionKeyHotbarRows(rows);
  QStringList keysInOrder;
  for (const QVariant& row : rows) keysInOrder << row.toMap().value("key").toString();
  EXPECT_EQ(keysInOrder, (QStringList{"F2", "F5", "F5", "F10"})) << "both F5 rows, next to each other";
}

}  // namespace
}  // namespace kolo::records
