#include "ini_store.h"
#include "settings/setting_if_changed.h"

#include <QByteArray>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

struct WrittenValue {
  const char* name;
  QVariant value;
  QVariant changed;
};

// Every value type a settings writer uses, including the ones an INI file
// hands back as another type.
const std::vector<WrittenValue>& writtenValues() {
  static const std::vector<WrittenValue> values{
      {"text", QStringLiteral("Default"), QStringLiteral("Other")},
      {"empty text", QString(), QStringLiteral("x")},
      {"integer", 15, 16},
      {"negative integer", -1, 0},
      {"double", 0.85, 0.86},
      {"tiny double", 0.1 + 0.2, 0.3},
      {"flag", true, false},
      {"false flag", false, true},
      {"number list", QVariantList{0.0, -12.0, 3.25, 1e-7}, QVariantList{0.0, -12.0, 3.25}},
      {"one-entry number list", QVariantList{2.5}, QVariantList{2.0}},
      {"empty number list", QVariantList{}, QVariantList{1.0}},
      {"text list", QStringList{QStringLiteral("/m/a, b.mp3"), QStringLiteral("/m/c.mp3")},
       QStringList{QStringLiteral("/m/a, b.mp3")}},
      {"one-entry text list", QStringList{QStringLiteral("/m/a.mp3")}, QStringList{QStringLiteral("/m/b.mp3")}},
      {"empty text list", QStringList{}, QStringList{QStringLiteral("/x")}},
      {"map", QVariantMap{{QStringLiteral("3"), QStringLiteral("Away")}, {QStringLiteral("accent"), 1.5}},
       QVariantMap{{QStringLiteral("3"), QStringLiteral("Ready")}}},
      {"JSON bytes", QByteArray(R"({"Default":["/a.mp3"]})"), QByteArray("{}")},
  };
  return values;
}

TEST(SetSettingIfChanged, AnAbsentKeyIsWrittenEvenWithAnEmptyValue) {
  IniStore ini;
  auto store = ini.open();
  EXPECT_TRUE(setSettingIfChanged(*store, QStringLiteral("library/activeMediaFolders"), QStringList{}));
  store->sync();
  auto fresh = ini.reread();
  EXPECT_TRUE(fresh->contains(QStringLiteral("library/activeMediaFolders")));
  EXPECT_FALSE(fresh->value(QStringLiteral("library/activeMediaFolders")).isValid());
}

TEST(SetSettingIfChanged, AValueReadBackFromDiskIsNotWrittenAgain) {
  for (const WrittenValue& written : writtenValues()) {
    SCOPED_TRACE(written.name);
    IniStore ini;
    {
      auto store = ini.open();
      ASSERT_TRUE(setSettingIfChanged(*store, QStringLiteral("section/key"), written.value));
    }
    {
      auto fresh = ini.reread();
      EXPECT_TRUE(storedSettingEquals(*fresh, QStringLiteral("section/key"), written.value));
      EXPECT_FALSE(setSettingIfChanged(*fresh, QStringLiteral("section/key"), written.value));
    }
    EXPECT_EQ(IniStore::bytesOf(ini.lastCopy()), ini.bytes());
    auto fresh = ini.reread();
    EXPECT_TRUE(setSettingIfChanged(*fresh, QStringLiteral("section/key"), written.changed));
  }
}

TEST(SetSettingIfChanged, TextThatDoesNotConvertCountsAsDifferent) {
  auto ini = IniStore::fromText("[playback]\njogSeconds=abc\ngains=1, x, 3\n");
  auto store = ini->reread();
  EXPECT_FALSE(storedSettingEquals(*store, QStringLiteral("playback/jogSeconds"), 0));
  EXPECT_FALSE(storedSettingEquals(*store, QStringLiteral("playback/gains"), QVariantList{1.0, 0.0, 3.0}));
}

}  // namespace
}  // namespace kolo::qtquick
