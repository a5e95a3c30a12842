// The pure venue and profile rules: repository merges, shared keys, names.
#include "profiles/display_name.h"
#include "profiles/profile_file.h"
#include "profiles/profile_rows.h"
#include "profiles/venue_event_repository.h"
#include "profiles/venues.h"
#include "theme/theme_catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }

QStringList singerNames(const QJsonObject& repository) {
  QStringList names;
  for (const QJsonValue& singer : repository.value("singers").toArray()) names.append(singer["name"].toString());
  return names;
}

TEST(VenueRepositoryMerge, SingersHistoryQueueAndCurrent) {
  struct Case {
    const char* name;
    const char* base;
    const char* incoming;
    QStringList singers;
    int history;
  };
  const Case cases[] = {
      {"same singer by key keeps the base copy in place",
       R"({"singers":[{"id":1,"name":"ZADU  "},{"id":2,"name":"Bo"}]})",
       R"({"singers":[{"id":7,"name":"Zadu"},{"id":8,"name":"Cy"}]})", {"ZADU  ", "Bo", "Cy"}, 0},
      {"a removed singer leaves the base and comes back at the end when listed",
       R"({"singers":[{"name":"Ann"},{"name":"Bo"}]})",
       R"({"singers":[{"name":"ann"}],"removedSingerQueues":{"x":{"name":"ANN","queue":[]}}})", {"Bo", "ann"}, 0},
      {"the removed queue's key alone removes too",
       R"({"singers":[{"name":"Ann"},{"name":"Bo"}]})", R"({"removedSingerQueues":{"bo":{}}})", {"Ann"}, 0},
      {"base singers with a blank name stay, incoming ones do not",
       R"({"singers":[{"name":" "},{"name":"Ann"}]})", R"({"singers":[{"name":""},{"name":"Cy"}]})",
       {" ", "Ann", "Cy"}, 0},
      {"history by singer key, song, path and played-at to three decimals",
       R"({"history":[{"singer":"Ann","songId":3,"path":"/a.mp3","playedAt":10.0001}]})",
       R"({"history":[{"singer":"ANN","songId":3,"path":"/a.mp3","playedAt":10.0004},
                      {"singer":"Ann","songId":3,"path":"/b.mp3","playedAt":10.0001},
                      {"singer":"Ann","songId":3,"path":"/b.mp3","playedAt":10.0001}]})", {}, 2},
      {"a %2 in a name is text, not a placeholder",
       R"({"history":[{"singer":"%2","songId":1,"path":"","playedAt":1}]})",
       R"({"history":[{"singer":"1","songId":1,"path":"","playedAt":1}]})", {}, 2},
  };
  for (const Case& c : cases) {
    const QJsonObject merged = mergeVenueRepositories(json(c.base), json(c.incoming));
    EXPECT_EQ(singerNames(merged), c.singers) << c.name;
    EXPECT_EQ(merged.value("history").toArray().size(), c.history) << c.name;
  }

  const QJsonObject base = json(R"({"queue":[{"songId":1}],"current":{"singerId":1,"songId":2},
                                    "removedSingerQueues":{"ann":{"name":"Ann"}}})");
  const QJsonObject kept = mergeVenueRepositories(base, json(R"({"queue":[],"current":{}})"));
  EXPECT_EQ(kept.value("queue").toArray().size(), 0) << "an empty incoming queue still replaces";
  EXPECT_EQ(kept.value("current"), base.value("current"));
  EXPECT_EQ(kept.value("removedSingerQueues"), base.value("removedSingerQueues"));
  const QJsonObject notArray = mergeVenueRepositories(base, json(R"({"queue":{},"current":{"singerId":5,"songId":6}})"));
  EXPECT_EQ(notArray.value("queue"), base.value("queue"));
  EXPECT_EQ(notArray.value("current").toObject().value("singerId").toInt(), 5);
}

TEST(VenueRepositoryMerge, WrongTypesCountAsEmpty) {
  const QJsonObject merged = mergeVenueRepositories(json(R"({"singers":"x","history":5,"queue":[1]})"),
                                                    json(R"({"singers":[3,{"name":"Ann"}],"removedSingerQueues":[]})"));
  EXPECT_EQ(singerNames(merged), QStringList{"Ann"});
  EXPECT_EQ(merged.value("queue").toArray().size(), 1);
}

TEST(SharedRepositoryKey, NamesToKeys) {
  const std::pair<QString, QString> cases[] = {
      {"The Blue Lantern", "the-blue-lantern"}, {"the blue lantern!", "the-blue-lantern"},
      {"Bob's Bar & Grill", "bob-s-bar-grill"}, {"Club 9.5_West", "club-9.5_west"},
      {QString::fromUtf8("Café Ø"), "caf"},    {"!!!", "venue"},
      {"", "venue"},                            {"  \t ", "venue"},
      {QString(100, 'a'), QString(80, 'a')},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(sharedRepositoryKey(name), key) << name.toStdString();
}

TEST(CleanDisplayName, CutThenCleanThenTrim) {
  EXPECT_EQ(cleanDisplayName(QString(100, 'x'), "F"), QString(80, 'x'));
  EXPECT_EQ(cleanDisplayName(QString(80, ' ') + "late", "F"), "F") << "cut before the trim";
  EXPECT_EQ(cleanDisplayName(" A\tB\x7f\nC ", "F"), "ABC");
  EXPECT_EQ(cleanDisplayName("\x01\x02 ", "Venue 3"), "Venue 3");
  // A cut must not leave half a surrogate pair, which the settings file drops.
  const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xA4");
  EXPECT_EQ(cleanDisplayName(QString(79, 'a') + pair, "F"), QString(79, 'a'));
}

TEST(ImportedProfileName, UniqueAmongStoredNames) {
  const QJsonArray profiles{QJsonObject{{"name", "Friday"}}, QJsonObject{{"name", QString(80, 'L')}},
                            QJsonObject{{"name", "Imported Profile"}}, QJsonObject{{"name", "Friday 2"}}};
  EXPECT_EQ(uniqueImportedProfileName("Saturday", profiles, "T"), "Saturday");
  EXPECT_EQ(uniqueImportedProfileName("FRIDAY", profiles, "T"), "FRIDAY 3");
  EXPECT_EQ(uniqueImportedProfileName("DeFault", profiles, "T"), "DeFault 2");
  EXPECT_EQ(uniqueImportedProfileName(QString(80, 'l'), profiles, "T"), QString(78, 'l') + " 2");
  EXPECT_EQ(uniqueImportedProfileName("", profiles, "T"), "Imported Profile 2");
  QJsonArray full{QJsonObject{{"name", "X"}}};
  for (int n = 2; n <= 999; ++n) full.append(QJsonObject{{"name", QStringLiteral("X %1").arg(n)}});
  EXPECT_EQ(uniqueImportedProfileName("x", full, "20260101120000"), "Imported Profile 20260101120000");
}

TEST(ProfileRows, DefaultFirstPreviewsAndUnknownSelection) {
  const QJsonArray profiles{
      QJsonObject{{"id", "a"}, {"name", ""}, {"settings", QJsonObject{{"skinPreset", "nope"}, {"accentColor", "bad"}}}},
      QJsonObject{{"id", "default"}, {"name", "Fake"}},
      QJsonObject{{"id", "c"},
                  {"name", "Custom"},
                  {"settings", QJsonObject{{"skinPreset", "custom"},
                                           {"accentColor", "#abcdef"},
                                           {"customSkinColors", QJsonObject{{"surface", "#0a0b0c"}, {"noSuchRole", "#FFFFFF"}}}}}}};
  const ProfileListRows built = profileListRows(profiles, {}, "gone", builtInThemePresets(), themePresetIds(),
                                                [](const QString& id) { return id == "c"; });
  ASSERT_EQ(built.rows.size(), 3);
  EXPECT_EQ(built.selectedId, "default");
  for (const QVariant& row : built.rows) EXPECT_FALSE(row.toMap().value("isSelected").toBool());
  const QVariantMap first = built.rows[0].toMap();
  EXPECT_TRUE(first.value("isDefault").toBool());
  EXPECT_FALSE(first.value("isProtected").toBool());
  const QVariantMap unnamed = built.rows[1].toMap();
  EXPECT_EQ(unnamed.value("name"), "DJ Profile");
  EXPECT_EQ(unnamed.value("themePreset"), "default");
  EXPECT_EQ(unnamed.value("themeAccent"), first.value("themeAccent")) << "an invalid accent falls back to the skin's";
  const QVariantMap custom = built.rows[2].toMap();
  EXPECT_TRUE(custom.value("isProtected").toBool());
  EXPECT_TRUE(custom.value("themeName").toString().endsWith(" Custom"));
  EXPECT_EQ(custom.value("themeAccent"), "#ABCDEF");
  EXPECT_EQ(custom.value("themeSurface"), "#0A0B0C");
}

TEST(VenueFunctions, SettingsRowsAndExportProjection) {
  const QJsonObject settings = venueSettingsFromProfileSettings(
      json(R"({"mediaFolder":"/m","fillerTracks":["/a"],"fillerPlaylists":{},"fillerPlaylistName":"p","musicVolume":0.5})"));
  EXPECT_EQ(settings, json(R"({"musicVolume":0.5})"));

  const QJsonObject shared{{"bar", json(R"({"singers":[{"name":"A"},{"name":"B"}],"history":[{}]})")}};
  const QJsonObject profile = json(R"({"id":"p","passwordHash":"00","defaultVenueId":"v2","settings":{"mediaFolders":["/m"],"x":1},
      "venues":[{"id":"v1","name":"Own","settings":{"a":1,"activeMediaFolders":[]},"repository":{"singers":[{"name":"C"}]}},
                7,
                {"id":"v2","name":"Bar","settings":{"a":1},"sharedRepositoryId":"bar"},
                {"id":"v3","name":"No settings"}]})");
  const QVariantList rows = buildVenueRows(profile, shared, "v1");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].toMap().value("isSelected").toBool());
  EXPECT_EQ(rows[0].toMap().value("singerCount").toInt(), 1);
  EXPECT_TRUE(rows[1].toMap().value("shared").toBool());
  EXPECT_TRUE(rows[1].toMap().value("isDefault").toBool());
  EXPECT_EQ(rows[1].toMap().value("historyCount").toInt(), 1);

  const QJsonObject exported = profileWithInlineRepositories(profile, shared);
  EXPECT_FALSE(exported.contains("passwordHash"));
  EXPECT_EQ(exported.value("settings").toObject(), json(R"({"x":1})"));
  const QJsonArray venues = exported.value("venues").toArray();
  ASSERT_EQ(venues.size(), 3);
  EXPECT_EQ(venues[0]["settings"].toObject(), json(R"({"a":1})"));
  EXPECT_FALSE(venues[1].toObject().contains("sharedRepositoryId"));
  EXPECT_EQ(venues[1]["repository"].toObject(), shared.value("bar").toObject());
}

TEST(VenueFunctions, SharingAttachAndStore) {
  const QJsonObject running = json(R"({"singers":[{"name":"Zadu"}],"queue":[]})");
  QJsonObject shared{{"bar", json(R"({"singers":[{"name":"ZADU  "}],"queue":[{"songId":1}]})")}};
  const VenueAndRepositories on = applyVenueSharing(json(R"({"id":"v","repository":{}})"), "Bar", true, running, shared);
  EXPECT_EQ(on.venue, json(R"({"id":"v","sharedRepositoryId":"bar"})"));
  EXPECT_EQ(singerNames(on.sharedRepositories.value("bar").toObject()), QStringList{"ZADU  "});
  const VenueAndRepositories off = applyVenueSharing(on.venue, "Bar", false, running, on.sharedRepositories);
  EXPECT_EQ(off.venue, QJsonObject({{"id", "v"}, {"repository", running}}));
  EXPECT_TRUE(off.sharedRepositories.contains("bar")) << "shared entries are never removed";

  const QJsonArray profiles{QJsonObject{{"id", "p"}, {"venues", QJsonArray{on.venue}}}};
  EXPECT_FALSE(storeVenueRepository(profiles, "p", "other", running, shared).found);
  EXPECT_FALSE(storeVenueRepository(profiles, "", "v", running, shared).found);
  const StoredVenueRepository stored = storeVenueRepository(profiles, "p", "v", running, shared);
  ASSERT_TRUE(stored.found);
  EXPECT_EQ(stored.profiles, profiles) << "a shared venue keeps only its key";
  EXPECT_EQ(stored.sharedRepositories.value("bar")["queue"].toArray().size(), 0);
}

}  // namespace
}  // namespace kolo::qtquick
