#include "theme/theme_catalogue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace kolo::qtquick {
namespace {

const QStringList builtInOrder{
    "default",   "winamp",   "fifties",        "cassette",  "knightRider", "knightRiderSteel",
    "miamiVice", "simpsons", "strangerThings", "lcars",     "starTrek",    "matrix",
    "windowsXP", "windows7", "windows10",      "windows11", "macAqua",     "midnight",
    "stage",     "graphite", "ocean",          "sunset",    "monochrome"};

TEST(BuiltInThemePresets, HoldTheTwentyThreePresetsInOrder) {
  const QJsonObject& presets = builtInThemePresets();
  EXPECT_EQ(presets.size(), 23);
  QStringList expected = builtInOrder;
  expected.append("custom");
  EXPECT_EQ(themePresetIds(), expected);
  for (const QString& id : builtInOrder) {
    const QJsonObject skin = presets.value(id).toObject().value("skin").toObject();
    EXPECT_EQ(skin.size(), 19) << id.toStdString();
  }
  const QJsonObject lcars = presets.value("lcars").toObject();
  EXPECT_EQ(lcars.value("chrome").toObject().value("preset").toString(), "starTrek");
  EXPECT_EQ(lcars.value("skin").toObject().value("accent").toString(), "#FFBB77");
  EXPECT_EQ(
      presets.value("winamp").toObject().value("darkSkin").toObject().value("canvas").toString(),
      "#05070D");
}

TEST(ChromeCatalogues, OptionRowsCarryTheirOwnLabels) {
  const QVariantList presets = chromePresetOptionRows();
  ASSERT_EQ(presets.size(), 8);
  EXPECT_EQ(presets.at(4), optionRow("eighties", "Cassette"));
  EXPECT_EQ(presets.at(7), optionRow("cassette", "Grunge"));
  EXPECT_EQ(chromeTextureOptionRows().first(), optionRow("none", "None"));
  EXPECT_EQ(chromeTextureOptionRows().size(), chromeTextureIds().size());
  EXPECT_EQ(chromeTrimOptionRows().size(), chromeTrimIds().size());
  EXPECT_EQ(chromePresetIds().size(), 11);
}

TEST(BuiltInInterFont, BecomesTheApplicationFontKeepingItsSize) {
  const qreal size = QGuiApplication::font().pointSizeF();
  loadBuiltInInterFont();
  EXPECT_TRUE(QGuiApplication::font().family().startsWith("Inter"));
  EXPECT_EQ(QGuiApplication::font().pointSizeF(), size);
}

TEST(UserThemePresets, IdRule) {
  struct Case {
    QString id;
    bool accepted;
  } cases[] = {{"a", true},
               {"Blue_sky-2", true},
               {QString(64, 'x'), true},
               {QString(65, 'x'), false},
               {"9lives", false},
               {"two words", false},
               {"", false},
               {"_x", false}};
  for (const Case& c : cases)
    EXPECT_EQ(isUserThemePresetId(c.id), c.accepted) << c.id.toStdString();
}

class UserPresetFolder : public ::testing::Test {
 protected:
  QString themes() const { return dir.path() + "/themes"; }
  void write(const QString& relative, const QByteArray& bytes) {
    const QString path = themes() + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray preset(const QString& id = {}) {
    QJsonObject object{{"schema", "kolo.theme.preset"},
                       {"skin", QJsonObject{{"canvas", "#010203"}}}};
    if (!id.isNull()) object.insert("id", id);
    return QJsonDocument(object).toJson();
  }
  QJsonObject merged() const {
    return mergeUserThemePresets(builtInThemePresets(), {dir.path(), dir.path()});
  }
  QTemporaryDir dir;
};

TEST_F(UserPresetFolder, IdComesFromTheMemberElseTheNameBeforeTheFirstDot) {
  write("blue.json", preset());
  write("my.theme.JSON", preset());
  write("nested/deeper/spaced.json", preset(" ocean "));
  write(".hidden.json", preset("hidden"));
  write(".secret/inside.json", preset());
  write("9bad.json", preset());
  write("notes.txt", preset("notes"));
  const QJsonObject catalogue = merged();
  EXPECT_TRUE(catalogue.contains("blue"));
  EXPECT_TRUE(catalogue.contains("my"));
  EXPECT_EQ(catalogue.value("ocean").toObject().value("id").toString(), " ocean ");
  for (const char* absent : {"hidden", "inside", "9bad", "notes"})
    EXPECT_FALSE(catalogue.contains(absent)) << absent;
  EXPECT_EQ(catalogue.size(), 25);
}

TEST_F(UserPresetFolder, CatalogueFilesTakeObjectMembersOnly) {
  write("pack.json", R"({"zeta":{"skin":{}},"alpha":"text","noskin":{"skin":3}})");
  const QJsonObject catalogue = merged();
  EXPECT_TRUE(catalogue.contains("zeta"));
  EXPECT_FALSE(catalogue.contains("alpha"));
  EXPECT_FALSE(catalogue.contains("noskin"));
}

TEST_F(UserPresetFolder, FilesAboveOneMebibyteAreSkipped) {
  const auto padded = [](const QByteArray& json, qsizetype size) {
    return json + QByteArray(size - json.size(), ' ');
  };
  write("exact.json", padded(preset("exact"), 1024 * 1024));
  write("over.json", padded(preset("over"), 1024 * 1024 + 1));
  const QJsonObject catalogue = merged();
  EXPECT_TRUE(catalogue.contains("exact"));
  EXPECT_FALSE(catalogue.contains("over"));
}

TEST_F(UserPresetFolder, FifosLinksAndLoopsNeitherHangNorCount) {
  write("real.json", preset("real"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(themes() + "/pipe.json").constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", themes() + "/zero.json"));
  ASSERT_TRUE(QFile::link(themes(), themes() + "/loop"));
  const QJsonObject catalogue = merged();
  EXPECT_TRUE(catalogue.contains("real"));
  EXPECT_EQ(catalogue.size(), 24);
}

TEST_F(UserPresetFolder, UserPresetsReplaceBuiltInsAndSortAfterThem) {
  for (const char* id : {"Zebra", "apple", "Mango", "custom", "default"})
    write(QString(id) + ".json", preset());
  const QJsonObject catalogue = merged();
  EXPECT_EQ(
      catalogue.value("default").toObject().value("skin").toObject().value("canvas").toString(),
      "#010203");
  QStringList expected = builtInOrder;
  expected << "apple"
           << "Mango"
           << "Zebra"
           << "custom";
  EXPECT_EQ(orderThemePresetIds(catalogue), expected);
}

}  // namespace
}  // namespace kolo::qtquick
