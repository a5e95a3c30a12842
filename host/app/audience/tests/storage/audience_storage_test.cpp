#include "ads/audience_ad_cards.h"
#include "audience/audience_storage.h"
#include "settings/tests/ini_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

// The path test of a document written on the other platform.
bool isAbsoluteWindowsPath(const QString& path) {
  static const QRegularExpression pattern(QStringLiteral(R"(^(?:[A-Za-z]:[\\/]|[\\/]{2}))"));
  const QString trimmed = path.trimmed();
  return !trimmed.isEmpty() && pattern.match(trimmed).hasMatch();
}

QByteArray cardsJson(int count) {
  QJsonArray cards;
  for (int i = 0; i < count; ++i) cards.append(QJsonObject{{"title", QString::number(i)}, {"text", "Drinks"}});
  return QJsonDocument(cards).toJson(QJsonDocument::Compact);
}

AudienceSettings loaded(IniStore& ini, const AudienceSettings& base = {}, int displays = 1) {
  return loadAudienceSettings(*ini.reread(), base, displays);
}

TEST(AudienceStorage, AStoreWithoutAudienceKeysKeepsTheBaseButResetsTheLyricPalette) {
  IniStore ini({{"playback/tempo", 1.0}});
  AudienceSettings base;
  base.marqueeSpeed = 90;
  base.singerLyricColors = {"#111111"};
  base.screenIndex = 0;
  const AudienceSettings r = loaded(ini, base);
  EXPECT_EQ(r.marqueeSpeed, 90);
  EXPECT_EQ(r.singerLyricColors, defaultSingerLyricColors());
}

TEST(AudienceStorage, DamagedStoredValuesNormaliseOnLoad) {
  auto ini = IniStore::fromText(
      "[audience]\n"
      "marqueeSpeed=fast\n"
      "marqueeSingerCount=500\n"
      "marqueeDirection=LTR\n"
      "progressBarPosition=\" Bottom \"\n"
      "progressBarThickness=@Variant(garbage)\n"
      "textColors=#ff0000, blue\n"
      "textFieldXPositions=1, 2, 3, 4, 5, 6, 7\n"
      "textFieldYPositions=11, 22\n"
      "textFieldFontSizes=nan, 5\n"
      "textShadowStrength=inf\n"
      "lyricDisplayScale=9\n"
      "backgroundColor=#12345\n"
      "singerLyricColors=#00ff00, red\n"
      "screenIndex=2\n"
      "imageOverlay=not a map\n");
  const AudienceSettings r = loaded(*ini);
  EXPECT_EQ(r.marqueeSpeed, 1);
  EXPECT_EQ(r.marqueeSingerCount, 20);
  EXPECT_EQ(r.marqueeDirection, "leftToRight");
  EXPECT_EQ(r.progressBarPosition, "bottom");
  EXPECT_EQ(r.progressBarThickness, 1);
  EXPECT_EQ(r.textColors, (QStringList{"#FF0000", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"}));
  EXPECT_EQ(r.textFieldXPositions, (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(r.textFieldYPositions, (QList<int>{11, 22, 300, 370, 440}));
  EXPECT_EQ(r.textFieldFontSizes, (QList<double>{58, 12, 34, 34, 34}));
  EXPECT_EQ(r.textShadowStrength, 0.72);
  EXPECT_EQ(r.lyricDisplayScale, 1.5);
  EXPECT_EQ(r.backgroundColor, "#000000");
  EXPECT_EQ(r.singerLyricColors, (QStringList{"#00FF00", "#E69F00"}));
  EXPECT_EQ(r.screenIndex, 0);
  EXPECT_EQ(r.imageOverlay.value("width"), 320);
}

TEST(AudienceStorage, ListEntriesKeepTheirFieldsWhenTheStoredListIsShorter) {
  AudienceSettings base;
  base.textColors = QStringList(5, "#ABCDEF");
  auto ini = IniStore::fromText("[audience]\ntextColors=#ff0000\ntextFields=\"  Hi  \"\n");
  const AudienceSettings r = loaded(*ini, base);
  EXPECT_EQ(r.textColors, (QStringList{"#FF0000", "#ABCDEF", "#ABCDEF", "#ABCDEF", "#ABCDEF"}));
  EXPECT_EQ(r.textFields.first(), "Hi");
  EXPECT_EQ(r.textFields[1], "Karaoke Night");
}

TEST(AudienceStorage, StoredTextsAreCutWithoutSplittingAPair) {
  const QString mic = QString::fromUtf8("\xF0\x9F\x8E\xA4");
  IniStore ini({{"audience/textFields", QStringList{QString(511, 'a') + mic, QString(1 << 20, 'b')}}});
  const AudienceSettings r = loaded(ini);
  EXPECT_EQ(r.textFields[0], QString(511, 'a'));
  EXPECT_EQ(r.textFields[1], QString(512, 'b'));
  const AudienceSettings json = audienceSettingsFromJson(
      QJsonObject{{"textFields", QJsonArray{QString(511, 'c') + mic}}}, "linux", {}, [](const QString&) { return true; });
  EXPECT_EQ(json.textFields[0], QString(511, 'c'));
}

TEST(AudienceStorage, TheScreenIndexMustNameAPresentDisplay) {
  for (const auto& [stored, displays, expected] : {std::tuple{2, 1, 0}, {-1, 3, 0}, {2, 3, 2}}) {
    IniStore ini({{"audience/screenIndex", stored}});
    EXPECT_EQ(loaded(ini, {}, displays).screenIndex, expected) << stored << " of " << displays;
  }
}

TEST(AudienceStorage, StoredCardsReplaceTheListOnlyWhenTheyAreAnArray) {
  AudienceSettings base;
  base.scheduledAds = audienceAdCardsToVariantList(normalizeAudienceAdCards({QVariantMap{{"title", "Kept"}}}));
  struct Case {
    const char* name;
    QByteArray stored;
    int count;
  };
  const Case cases[] = {{"object", "{}", 1}, {"not JSON", "drinks", 1}, {"empty array", "[]", 0},
                        {"130 cards", cardsJson(130), 128}};
  for (const Case& c : cases) {
    IniStore ini({{"audience/scheduledAdsJson", c.stored}});
    EXPECT_EQ(loaded(ini, base).scheduledAds.size(), c.count) << c.name;
  }
}

// Lists come back from an INI file as texts: an unchanged record must not be
// rewritten after a restart.
TEST(AudienceStorage, ASecondSaveAfterAReloadWritesNothing) {
  IniStore ini;
  AudienceSettings record;
  record.textFieldFontSizes = {58, 33.5, 34, 34, 34};
  record.singerLyricColors = {"#00FF00"};
  record.scheduledAds = audienceAdCardsToVariantList(normalizeAudienceAdCards({QVariantMap{{"title", "Happy hour"}}}));
  record.imageOverlay = {{"path", "/logo.png"}, {"layers", QVariantList{QVariantMap{{"id", "a"}, {"type", "text"}}}}};
  {
    auto store = ini.open();
    saveAudienceSettings(*store, record);
  }
  const QByteArray first = ini.bytes();
  const AudienceSettings reloaded = loaded(ini);
  {
    auto fresh = ini.reread();
    saveAudienceSettings(*fresh, reloaded);
  }
  EXPECT_EQ(IniStore::bytesOf(ini.lastCopy()), first);
  EXPECT_EQ(reloaded.textFieldFontSizes, record.textFieldFontSizes);
  EXPECT_EQ(reloaded.singerLyricColors, record.singerLyricColors);
  EXPECT_EQ(reloaded.scheduledAds, record.scheduledAds);
}

// The store holds what the loader made of damaged values, and saving the
// reloaded record again leaves the file alone.
TEST(AudienceStorage, NormalisedValuesSurviveAReloadByAFreshStore) {
  IniStore ini({{"audience/marqueeSpeed", "fast"},
                {"audience/textColors", QStringList{"#ff0000", "blue"}},
                {"audience/scheduledAdsJson", cardsJson(130)}});
  const AudienceSettings normal = loaded(ini);
  {
    auto store = ini.open();
    saveAudienceSettings(*store, normal);
  }
  const QByteArray written = ini.bytes();
  const AudienceSettings again = loaded(ini);
  EXPECT_EQ(again.marqueeSpeed, 1);
  EXPECT_EQ(again.textColors.mid(0, 2), (QStringList{"#FF0000", "#FFFFFF"}));
  EXPECT_EQ(again.scheduledAds.size(), 128);
  {
    auto fresh = ini.reread();
    saveAudienceSettings(*fresh, again);
  }
  EXPECT_EQ(IniStore::bytesOf(ini.lastCopy()), written);
}

AudienceSettings fromJson(const char* json, const AudienceSettings& base = {}) {
  return audienceSettingsFromJson(QJsonDocument::fromJson(json).object(), "windows", base, isAbsoluteWindowsPath);
}

TEST(AudiencePortable, MembersOfTheRightTypeReplaceFields) {
  AudienceSettings base;
  base.textFields = {"a", "b", "c", "d", "e"};
  const AudienceSettings speed = fromJson(R"({"marqueeSpeed": 36.5})", base);
  EXPECT_EQ(speed.marqueeSpeed, 37);
  EXPECT_EQ(speed.textFields, base.textFields);
  EXPECT_EQ(fromJson(R"({"marqueeSpeed": "fast"})").marqueeSpeed, 36);
  EXPECT_EQ(fromJson(R"({"textFontSizes": [], "fieldFontSizes": [40]})").textFieldFontSizes.first(), 40);
  EXPECT_EQ(fromJson(R"({"textFontSizes": [50], "fieldFontSizes": [40]})").textFieldFontSizes.first(), 50);
  EXPECT_EQ(fromJson(R"({"textFields": ["Hi", 5, "  Bye  "]})", base).textFields,
            (QStringList{"Hi", "b", "Bye", "d", "e"}));
  EXPECT_TRUE(fromJson(R"({"singerLyricColors": []})").singerLyricColors.isEmpty());
  EXPECT_EQ(fromJson(R"({"singerLyricColors": "red"})").singerLyricColors, defaultSingerLyricColors());
  EXPECT_EQ(fromJson(R"({"singerLyricColors": [1, "#00ff00"]})").singerLyricColors,
            (QStringList{"#56B4E9", "#00FF00"}));
  EXPECT_EQ(fromJson(R"({"marqueeBackgroundColor": "blue"})").marqueeBackgroundColor, "#000000");
  EXPECT_EQ(fromJson(R"({"scheduledAdIntervalSeconds": 5})").scheduledAdIntervalSeconds, 10);
  EXPECT_EQ(fromJson(R"({"scheduledAds": [{}, 3, {}]})").scheduledAds.size(), 2);
}

TEST(AudiencePortable, ImagePathsMustBeAbsoluteOnTheDocumentsPlatform) {
  AudienceSettings base;
  base.backgroundImagePath = "/old.png";
  struct Case {
    const char* entry;
    QString expected;
  };
  const Case cases[] = {{R"("   ")", ""},
                        {R"("images/bg.png")", "/old.png"},
                        {R"("C:/Shows/../bg.png")", "C:/bg.png"},
                        {R"(7)", "/old.png"}};
  for (const Case& c : cases) {
    const QByteArray json = QByteArray(R"({"backgroundImagesByPlatform": {"windows": )") + c.entry + "}}";
    EXPECT_EQ(fromJson(json.constData(), base).backgroundImagePath, c.expected) << c.entry;
  }
  base.imageOverlay = {{"path", "C:/kept.png"}};
  const AudienceSettings relativeLogo =
      fromJson(R"({"imageOverlaysByPlatform": {"windows": {"path": "logo.png"}}})", base);
  EXPECT_EQ(relativeLogo.imageOverlay, base.imageOverlay);
  const AudienceSettings layers = fromJson(R"({"imageOverlaysByPlatform": {"windows": {"path": "D:\\logo.png",
      "layers": [{"id": "t", "type": "text"}, {"id": "i", "type": "image", "path": "pics/a.png"},
                 {"id": "u", "type": "image", "path": "\\\\server\\a.png"}]}}})",
                                           base);
  const QVariantList kept = layers.imageOverlay.value("layers").toList();
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0].toMap().value("id"), "t");
  EXPECT_EQ(kept[1].toMap().value("id"), "u");
  EXPECT_EQ(layers.imageOverlay.value("path"), "D:\\logo.png");
}

TEST(AudiencePortable, TheWrittenDocumentReadsBackToTheSameRecord) {
  AudienceSettings record;
  record.marqueeText = "Not in the document";
  record.screenIndex = 2;
  record.backgroundImagePath = "/shows/bg.png";
  record.textFieldFontSizes = {40, 41, 42, 43, 44};
  record.scheduledAds = audienceAdCardsToVariantList(normalizeAudienceAdCards({QVariantMap{{"title", "Ad"}}}));
  record.imageOverlay = {{"path", "/logo.png"}};
  const QJsonObject document = audienceSettingsToJson(record, "linux");
  EXPECT_EQ(document.size(), 31);
  EXPECT_FALSE(document.contains("marqueeText"));
  EXPECT_FALSE(document.contains("screenIndex"));
  EXPECT_EQ(document.value("fieldFontSizes"), document.value("textFontSizes"));
  const auto absolute = [](const QString& path) { return path.startsWith('/'); };
  const AudienceSettings back = audienceSettingsFromJson(document, "linux", AudienceSettings{}, absolute);
  EXPECT_EQ(back.backgroundImagePath, record.backgroundImagePath);
  EXPECT_EQ(back.textFieldFontSizes, record.textFieldFontSizes);
  EXPECT_EQ(back.scheduledAds, record.scheduledAds);
  EXPECT_EQ(back.imageOverlay.value("path"), "/logo.png");
  EXPECT_EQ(back.marqueeText, AudienceSettings{}.marqueeText);
}

}  // namespace
}  // namespace kolo::qtquick
