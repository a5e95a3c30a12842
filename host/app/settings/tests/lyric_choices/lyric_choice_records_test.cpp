#include "settings/lyric_choice_records.h"

#include "../ini_store.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

const QString kKey = QStringLiteral("lyrics/records/") + QString(64, 'a');

QJsonObject record(const QString& kind = "synchronized", const QString& language = "eng") {
  return {{"kind", kind}, {"language", language}, {"description", ""}};
}

TEST(LyricChoiceRecords, RefusedChoicesWriteNothing) {
  IniStore ini;
  auto store = ini.open();
  int confirmations = 0;
  const auto confirm = [&] { return ++confirmations > 0; };
  QJsonObject fourMembers = record();
  fourMembers.insert("extra", "x");
  struct Case {
    const char* name;
    QString key;
    std::optional<QJsonObject> choice;
  };
  const Case cases[] = {{"upper-case id", "lyrics/records/" + QString(64, 'A'), record()},
                        {"short id", "lyrics/records/abc", record()},
                        {"other group", "audience/" + QString(64, 'a'), record()},
                        {"empty language", kKey, record("plain", "")},
                        {"kind in capitals", kKey, record("Plain")},
                        {"fourth member", kKey, fourMembers}};
  for (const Case& c : cases) EXPECT_FALSE(storeEmbeddedLyricChoice(*store, c.key, c.choice, confirm)) << c.name;
  EXPECT_FALSE(storeEmbeddedLyricChoice(*store, kKey, record(), {}));
  EXPECT_EQ(confirmations, 0);
  EXPECT_TRUE(store->allKeys().isEmpty());
}

TEST(LyricChoiceRecords, AFailedConfirmationPutsThePreviousValueBack) {
  IniStore ini;
  auto store = ini.open();
  const auto yes = [] { return true; };
  const auto no = [] { return false; };
  const auto throws = []() -> bool { throw std::runtime_error("portable save"); };
  ASSERT_FALSE(storeEmbeddedLyricChoice(*store, kKey, record(), no));
  EXPECT_FALSE(store->contains(kKey));
  ASSERT_TRUE(storeEmbeddedLyricChoice(*store, kKey, record(), yes));
  const QByteArray first = store->value(kKey).toByteArray();
  EXPECT_EQ(first, R"({"description":"","kind":"synchronized","language":"eng"})");
  EXPECT_FALSE(storeEmbeddedLyricChoice(*store, kKey, record("plain", "deu"), throws));
  EXPECT_EQ(store->value(kKey).toByteArray(), first);
  EXPECT_FALSE(storeEmbeddedLyricChoice(*store, kKey, std::nullopt, no));
  EXPECT_EQ(store->value(kKey).toByteArray(), first);
  EXPECT_TRUE(storeEmbeddedLyricChoice(*store, kKey, std::nullopt, yes));
  EXPECT_FALSE(store->contains(kKey));
}

TEST(LyricChoiceRecords, AtTheLimitOnlyKnownSongsMayChange) {
  IniStore ini;
  auto store = ini.open();
  const auto key = [](int i) { return QStringLiteral("lyrics/records/%1").arg(i, 64, 16, QLatin1Char('0')); };
  for (int i = 0; i < 4096; ++i) store->setValue(key(i), QByteArray("{}"));
  const auto yes = [] { return true; };
  EXPECT_FALSE(storeEmbeddedLyricChoice(*store, key(5000), record(), yes));
  EXPECT_TRUE(storeEmbeddedLyricChoice(*store, key(7), record(), yes));
}

QString recordKey(int i) { return QStringLiteral("lyrics/records/%1").arg(i, 64, 16, QLatin1Char('0')); }
QString recordId(int i) { return recordKey(i).mid(15); }

TEST(LyricSelections, ExportLeavesOutWhatIsNotAValidRecord) {
  IniStore ini;
  auto store = ini.open();
  const QByteArray good = R"({"description":"","kind":"plain","language":"eng"})";
  store->setValue(recordKey(1), good);
  store->setValue("lyrics/records/" + QString(64, 'A'), good);
  store->setValue(recordKey(2), QByteArray("not json"));
  store->setValue(recordKey(3), QByteArray(R"({"kind":"karaoke","language":"eng","description":""})"));
  const QJsonObject exported = lyricSelectionsJson(*store);
  EXPECT_EQ(exported, (QJsonObject{{recordId(1), record("plain")}}));

  for (int i = 4; i <= 4097; ++i) store->setValue(recordKey(i), good);
  EXPECT_TRUE(lyricSelectionsJson(*store).isEmpty());
}

TEST(LyricSelections, ARefusedImportLeavesTheGroupAsItWas) {
  IniStore ini;
  auto store = ini.open();
  store->setValue(recordKey(1), QByteArray(R"({"description":"","kind":"plain","language":"eng"})"));
  QJsonObject tooMany;
  for (int i = 0; i < 4097; ++i) tooMany.insert(recordId(i), record());
  QJsonObject oneBad;
  for (int i = 10; i < 20; ++i) oneBad.insert(recordId(i), record());
  oneBad.insert(recordId(15), record("karaoke"));
  struct Case {
    const char* name;
    QJsonValue value;
  };
  const Case cases[] = {{"array", QJsonArray{record()}},
                        {"text", "x"},
                        {"4097 members", tooMany},
                        {"one bad kind among ten", oneBad},
                        {"upper-case id", QJsonObject{{QString(64, 'A'), record()}}},
                        {"member not an object", QJsonObject{{recordId(2), "plain"}}}};
  for (const Case& c : cases) {
    EXPECT_FALSE(applyLyricSelections(*store, c.value)) << c.name;
    EXPECT_EQ(store->allKeys(), QStringList{recordKey(1)}) << c.name;
  }
  EXPECT_TRUE(applyLyricSelections(*store, QJsonValue(QJsonValue::Undefined)));
  EXPECT_EQ(store->allKeys(), QStringList{recordKey(1)});
}

TEST(LyricSelections, AnImportMakesTheGroupEqualToTheObject) {
  IniStore ini;
  auto store = ini.open();
  store->setValue(recordKey(1), QByteArray("{}"));
  store->setValue(recordKey(2), QByteArray("{}"));
  store->setValue("audience/kept", 1);
  ASSERT_TRUE(applyLyricSelections(*store, QJsonObject{{recordId(2), record("plain", "deu")}}));
  EXPECT_FALSE(store->contains(recordKey(1)));
  EXPECT_EQ(store->value(recordKey(2)).toByteArray(), R"({"description":"","kind":"plain","language":"deu"})");
  EXPECT_EQ(lyricSelectionsJson(*store), (QJsonObject{{recordId(2), record("plain", "deu")}}));

  ASSERT_TRUE(applyLyricSelections(*store, QJsonObject{}));
  EXPECT_EQ(store->allKeys(), QStringList{"audience/kept"});
}

}  // namespace
}  // namespace kolo::qtquick
