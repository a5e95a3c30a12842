#include "ini_store.h"
#include "settings/appearance_settings.h"
#include "settings/event_singer_states.h"
#include "settings/filler_settings.h"
#include "settings/interface_settings.h"
#include "settings/layout_settings.h"
#include "settings/media_folder_settings.h"
#include "settings/playback_settings.h"
#include "settings/profile_settings.h"
#include "settings/remote_queue_settings.h"
#include "settings/update_settings.h"

#include <QJsonDocument>

#include <functional>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

const AppearanceChoices choices{
    {QStringLiteral("default"), QStringLiteral("midnight")},
    {QStringLiteral("default"), QStringLiteral("midnight"), QStringLiteral("custom")},
    {QStringLiteral("system"), QStringLiteral("glass")},
    {QStringLiteral("automatic"), QStringLiteral("chrome")},
    {QStringLiteral("automatic"), QStringLiteral("none")},
    {{QStringLiteral("canvas"), QStringLiteral("#101010")}}};

// Every reader over one store, each starting from the constructed defaults.
struct ReadAll {
  explicit ReadAll(const QSettings& store, int screens = 1)
      : appearance(readAppearanceSettings(store, {}, choices)),
        filler(readFillerSettings(store, {})),
        folders(readMediaFolderSettings(store, {})),
        interfaceSettings(readInterfaceSettings(store, {}, screens)),
        layout(readLayoutSettings(store, {})),
        playback(readPlaybackSettings(store, {})),
        selection(readProfileSelectionSettings(store, {})),
        remote(readRemoteQueueSettings(store, {})),
        singers(readEventSingerStates(store)),
        updates(readUpdateSettings(store)) {}
  AppearanceSettings appearance;
  FillerSettings filler;
  MediaFolderSettings folders;
  InterfaceSettings interfaceSettings;
  LayoutSettings layout;
  PlaybackSettings playback;
  ProfileSelectionSettings selection;
  RemoteQueueSettings remote;
  EventSingerStates singers;
  UpdateSettings updates;
};

struct ReadCase {
  const char* name;
  QByteArray ini;
  std::function<QVariant(const ReadAll&)> read;
  QVariant expected;
};

const QString lower64 = QStringLiteral("0123456789abcdef").repeated(4);

TEST(SectionReaders, AnEmptyStoreGivesTheDefaults) {
  IniStore ini;
  const ReadAll read(*ini.reread());
  EXPECT_EQ(read.appearance.profileName, "Default");
  EXPECT_EQ(read.appearance.accentColor, "#3F8CFF");
  EXPECT_EQ(read.appearance.customSkinColors, choices.defaultSkinColors);
  EXPECT_EQ(read.filler.fillerPlaylistName, "Default");
  EXPECT_EQ(read.filler.fillerPlaylists, (FillerPlaylists{{QStringLiteral("Default"), {}}}));
  EXPECT_EQ(read.filler.fillerDeckAIndex, -1);
  EXPECT_DOUBLE_EQ(read.filler.fillerVolume, 0.45);
  EXPECT_EQ(read.filler.fillerMode, "off");
  EXPECT_EQ(read.interfaceSettings.applicationFontSize, 15);
  EXPECT_EQ(read.interfaceSettings.libraryCommandLabelMode, "both");
  EXPECT_DOUBLE_EQ(read.layout.mainSingerColumnFraction, 0.36);
  EXPECT_EQ(read.layout.statisticsSnapshotLimit, 500);
  EXPECT_DOUBLE_EQ(read.playback.musicVolume, 0.85);
  EXPECT_DOUBLE_EQ(read.playback.masterVolumeAtStartup, 0.85);
  EXPECT_TRUE(read.playback.safetyMode);
  EXPECT_EQ(read.playback.equalizerGains, flatEqualizerGains());
  EXPECT_EQ(read.selection.selectedDJProfileId, "default");
  EXPECT_EQ(read.remote.remoteQueuePort, 8080);
  EXPECT_FALSE(read.remote.remoteQueueEnabled);
  EXPECT_TRUE(read.singers.isEmpty());
  EXPECT_EQ(read.updates.channel, "stable");
}

TEST(SectionReaders, StoredValuesAreConvertedClampedAndNormalised) {
  const std::vector<ReadCase> cases{
      {"font size text", "[application]\nfontSize=abc\n",
       [](const ReadAll& r) { return QVariant(r.interfaceSettings.applicationFontSize); }, 14},
      {"volume text", "[filler]\nvolume=abc\n", [](const ReadAll& r) { return QVariant(r.filler.fillerVolume); }, 0.0},
      {"mode capitalised", "[appearance]\nmode=Dark\n",
       [](const ReadAll& r) { return QVariant(r.appearance.appearanceMode); }, QStringLiteral("system")},
      {"mode untrimmed", "[appearance]\nmode=\" dark\"\n",
       [](const ReadAll& r) { return QVariant(r.appearance.appearanceMode); }, QStringLiteral("system")},
      {"mode dark", "[appearance]\nmode=dark\n", [](const ReadAll& r) { return QVariant(r.appearance.appearanceMode); },
       QStringLiteral("dark")},
      {"accent lower case", "[appearance]\naccentColor=\" #abcdef \"\n",
       [](const ReadAll& r) { return QVariant(r.appearance.accentColor); }, QStringLiteral("#ABCDEF")},
      {"accent not a colour", "[appearance]\naccentColor=red\n",
       [](const ReadAll& r) { return QVariant(r.appearance.accentColor); }, QStringLiteral("#3f8cff")},
      {"unknown skin", "[appearance]\nskinPreset=Midnight\n",
       [](const ReadAll& r) { return QVariant(r.appearance.skinPreset); }, QStringLiteral("default")},
      {"chrome shading nan", "[appearance]\nchromeShading=nan\n",
       [](const ReadAll& r) { return QVariant(r.appearance.chromeShading); }, 0.35},
      {"profile name blank", "[profile]\nname=\"   \"\n",
       [](const ReadAll& r) { return QVariant(r.appearance.profileName); }, QStringLiteral("Default")},
      {"track behaviour", "[filler]\ntrackBehavior=DELETE\n",
       [](const ReadAll& r) { return QVariant(r.filler.fillerTrackBehavior); }, QStringLiteral("delete")},
      {"deck mode", "[filler]\ndeckMode=Single\n", [](const ReadAll& r) { return QVariant(r.filler.fillerDeckMode); },
       QStringLiteral("single")},
      {"filler mode long name", "[filler]\nmode=Between Singers\n",
       [](const ReadAll& r) { return QVariant(r.filler.fillerMode); }, QStringLiteral("between")},
      {"filler mode unknown", "[filler]\nmode=auto\n", [](const ReadAll& r) { return QVariant(r.filler.fillerMode); },
       QStringLiteral("off")},
      {"fade not finite", "[filler]\nfadeInSeconds=inf\n",
       [](const ReadAll& r) { return QVariant(r.filler.fillerFadeInSeconds); }, 4.0},
      {"index past the end", "[filler]\ntracks=/m/1.mp3, /m/2.mp3, /m/3.mp3, /m/4.mp3, /m/5.mp3\ncurrentIndex=12\n",
       [](const ReadAll& r) { return QVariant(r.filler.fillerDeckAIndex); }, 4},
      {"index without tracks", "[filler]\ncurrentIndex=3\n",
       [](const ReadAll& r) { return QVariant(r.filler.fillerDeckAIndex); }, -1},
      {"legacy column pair", "[layout]\nmainSingerColumnFraction=0.30\nmainQueueColumnFraction=0.25\n",
       [](const ReadAll& r) {
         return QVariant(QVariantList{r.layout.mainSingerColumnFraction, r.layout.mainQueueColumnFraction});
       },
       QVariantList{0.36, 0.22}},
      {"column pair kept", "[layout]\nmainSingerColumnFraction=0.30\nmainQueueColumnFraction=0.26\n",
       [](const ReadAll& r) {
         return QVariant(QVariantList{r.layout.mainSingerColumnFraction, r.layout.mainQueueColumnFraction});
       },
       QVariantList{0.30, 0.26}},
      {"screen index beyond one screen", "[application]\ndialogScreenIndex=3\n",
       [](const ReadAll& r) { return QVariant(r.interfaceSettings.dialogScreenIndex); }, 0},
      {"screen index negative", "[application]\ndialogScreenIndex=-5\n",
       [](const ReadAll& r) { return QVariant(r.interfaceSettings.dialogScreenIndex); }, -1},
      {"area label modes follow the general mode", "[application]\ncommandLabelMode=icon\n",
       [](const ReadAll& r) {
         const InterfaceSettings& s = r.interfaceSettings;
         return QVariant(QStringList{s.toolbarCommandLabelMode, s.singerCommandLabelMode, s.playbackCommandLabelMode,
                                     s.fillerCommandLabelMode, s.libraryCommandLabelMode});
       },
       QStringList(5, QStringLiteral("icon"))},
      {"area label mode of its own", "[application]\ncommandLabelMode=icon\nfillerCommandLabelMode=words\n",
       [](const ReadAll& r) { return QVariant(r.interfaceSettings.fillerCommandLabelMode); }, QStringLiteral("both")},
      {"legacy pro mode", "[playback]\nproMode=true\n", [](const ReadAll& r) { return QVariant(r.playback.safetyMode); },
       false},
      {"safety mode wins over pro mode", "[playback]\nproMode=true\nsafetyMode=true\n",
       [](const ReadAll& r) { return QVariant(r.playback.safetyMode); }, true},
      {"master volume not a number", "[playback]\nmusicVolume=0.5\nmasterVolumeAtStartup=loud\n",
       [](const ReadAll& r) { return QVariant(r.playback.masterVolumeAtStartup); }, 0.5},
      {"master volume clamped", "[playback]\nmasterVolumeAtStartup=3\n",
       [](const ReadAll& r) { return QVariant(r.playback.masterVolumeAtStartup); }, 1.0},
      {"three gains", "[equalizer]\ngains=1, -2, 20\n",
       [](const ReadAll& r) { return QVariant::fromValue(r.playback.equalizerGains.mid(0, 4)); },
       QVariant::fromValue(QList<double>{1.0, -2.0, 12.0, 0.0})},
      {"start/stop protection untrimmed", "[playback]\nstartStopProtection=\" confirmation\"\n",
       [](const ReadAll& r) { return QVariant(r.playback.startStopProtection); }, QStringLiteral("none")},
      {"insert mode trimmed", "[workflow]\nsingerRotationInsertMode=\" fair \"\n",
       [](const ReadAll& r) { return QVariant(r.playback.singerRotationInsertMode); }, QStringLiteral("fair")},
      {"insert mode case", "[workflow]\nsingerRotationInsertMode=Fair\n",
       [](const ReadAll& r) { return QVariant(r.playback.singerRotationInsertMode); }, QStringLiteral("half")},
      {"go colour", "[playback]\ngoColor=green\n", [](const ReadAll& r) { return QVariant(r.playback.playbackGoColor); },
       QStringLiteral("#18A957")},
      {"digest upper case", QByteArray("[admin]\npasswordHash=") + lower64.toUpper().toLatin1() + "\n",
       [](const ReadAll& r) { return QVariant(r.layout.auditAdminPasswordHash); }, lower64},
      {"digest one short stays closed", QByteArray("[admin]\npasswordHash=") + lower64.left(63).toLatin1() + "\n",
       [](const ReadAll& r) { return QVariant(r.layout.auditAdminPasswordHash); }, lower64.left(63)},
      {"word limit", "[library]\ncommonSearchCacheWordLimit=7\n",
       [](const ReadAll& r) { return QVariant(r.layout.commonSearchCacheWordLimit); }, 100},
      {"port zero", "[remote]\nport=0\n", [](const ReadAll& r) { return QVariant(r.remote.remoteQueuePort); }, 1},
      {"stored port used as stored", "[remote]\nport=80\n",
       [](const ReadAll& r) { return QVariant(r.remote.remoteQueuePort); }, 80},
      {"channel capitals", "[updates]\nchannel=PRIVATE\n", [](const ReadAll& r) { return QVariant(r.updates.channel); },
       QStringLiteral("private")},
      {"channel with a space", "[updates]\nchannel=\" private\"\n",
       [](const ReadAll& r) { return QVariant(r.updates.channel); }, QStringLiteral("stable")},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto ini = IniStore::fromText(c.ini);
    EXPECT_EQ(c.read(ReadAll(*ini->reread())), c.expected);
  }
}

TEST(SectionReaders, ValuesWrittenThroughTheApi) {
  const QString verifier = QStringLiteral(R"({"algorithm":"salted-sha256-v1","hash":"ab","iterations":50000,"salt":"c2FsdA=="})");
  const QString longName = QStringLiteral("  ") + QString(100, QLatin1Char('v'));
  IniStore ini({{QStringLiteral("admin/passwordHash"), verifier},
                {QStringLiteral("profiles/activeVenueName"), longName},
                {QStringLiteral("remote/access"), QByteArray("[1,2]")},
                {QStringLiteral("application/startupOpenWindows"),
                 QVariantMap{{QStringLiteral("music"), QStringLiteral("true")}, {QStringLiteral("bogus"), true}}},
                {QStringLiteral("event/singerStates"),
                 QVariantMap{{QStringLiteral("0"), QStringLiteral("Away")},
                             {QStringLiteral("-3"), QStringLiteral("Away")},
                             {QStringLiteral("x"), QStringLiteral("Away")},
                             {QStringLiteral("1e3"), QStringLiteral("Ready")},
                             {QStringLiteral(" 7"), QStringLiteral("Ready")},
                             {QStringLiteral("5"), QStringLiteral("away")},
                             {QStringLiteral("4"), QStringLiteral("Away")}}}});
  RemoteQueueSettings current;
  current.remoteAccess = QJsonObject{{QStringLiteral("lanEnabled"), true}};
  auto store = ini.reread();
  const ReadAll read(*store);
  EXPECT_EQ(read.layout.auditAdminPasswordHash, verifier);
  EXPECT_EQ(read.selection.activeDJVenueName, QString(80, QLatin1Char('v')));
  EXPECT_EQ(readRemoteQueueSettings(*store, current).remoteAccess, QJsonObject());
  EXPECT_EQ(read.interfaceSettings.startupOpenWindows, (QVariantMap{{QStringLiteral("music"), true}}));
  EXPECT_EQ(read.singers, (EventSingerStates{{4, QStringLiteral("Away")}}));

  IniStore empty;
  EXPECT_EQ(readRemoteQueueSettings(*empty.reread(), current).remoteAccess, current.remoteAccess);
}

TEST(SectionReaders, PlaylistsReplaceOrTakeTheTrackList) {
  const QByteArray playlists = R"({"Default":["/m/a.mp3","relative.mp3",""],"  Party ":["/m/p.mp3",3],"Party":["/m/q.mp3"],"Loose":"x"})";
  IniStore current({{QStringLiteral("filler/playlistName"), QStringLiteral("Party")},
                    {QStringLiteral("filler/tracks"), QStringList{QStringLiteral("/m/old.mp3")}},
                    {QStringLiteral("filler/playlistsJson"), playlists}});
  const FillerSettings party = readFillerSettings(*current.reread(), {});
  EXPECT_EQ(party.fillerPlaylists.keys(), (QStringList{QStringLiteral("Default"), QStringLiteral("Party")}));
  EXPECT_EQ(party.fillerPlaylists.value(QStringLiteral("Default")), QStringList{QStringLiteral("/m/a.mp3")});
  EXPECT_EQ(party.fillerTracks, QStringList{QStringLiteral("/m/q.mp3")});

  IniStore missing({{QStringLiteral("filler/playlistName"), QStringLiteral("New")},
                    {QStringLiteral("filler/tracks"), QStringList{QStringLiteral("/m/old.mp3")}},
                    {QStringLiteral("filler/playlistsJson"), QByteArray("not json")}});
  const FillerSettings added = readFillerSettings(*missing.reread(), {});
  EXPECT_EQ(added.fillerTracks, QStringList{QStringLiteral("/m/old.mp3")});
  EXPECT_EQ(added.fillerPlaylists, (FillerPlaylists{{QStringLiteral("New"), {QStringLiteral("/m/old.mp3")}}}));

  IniStore relative({{QStringLiteral("filler/playlistsJson"), QByteArray(R"({"Default":["relative.mp3",""]})")},
                     {QStringLiteral("filler/tracks"), QStringList{QStringLiteral("/m/old.mp3")}}});
  EXPECT_TRUE(readFillerSettings(*relative.reread(), {}).fillerTracks.isEmpty());
}

TEST(SectionReaders, MediaFoldersTakeOverTheLegacyFolder) {
  IniStore legacyOnly({{QStringLiteral("library/mediaFolder"), QStringLiteral("file:///media/karaoke/")},
                       {QStringLiteral("library/mediaFolders"), QStringList{QStringLiteral("/music"), QStringLiteral(" /music ")}}});
  const MediaFolderSettings taken = readMediaFolderSettings(*legacyOnly.reread(), {});
  EXPECT_EQ(taken.mediaFolders, (QStringList{QStringLiteral("/music"), QStringLiteral("/media/karaoke")}));
  EXPECT_EQ(taken.activeMediaFolders, QStringList{QStringLiteral("/media/karaoke")});
  EXPECT_EQ(taken.mediaFolder, "/media/karaoke");

  IniStore noneActive({{QStringLiteral("library/mediaFolder"), QStringLiteral("/media/karaoke")},
                       {QStringLiteral("library/activeMediaFolders"), QStringList{}}});
  const MediaFolderSettings kept = readMediaFolderSettings(*noneActive.reread(), {});
  EXPECT_TRUE(kept.activeMediaFolders.isEmpty());
  EXPECT_EQ(kept.mediaFolder, "/media/karaoke");
}

TEST(SectionReaders, StoredProfilesAreAdmittedAndTheirHashesMoved) {
  const QString upper = lower64.toUpper();
  const QJsonArray stored{
      QJsonObject{{QStringLiteral("id"), QStringLiteral("a")}, {QStringLiteral("settings"), QJsonObject()},
                  {QStringLiteral("passwordHash"), upper}},
      QJsonObject{{QStringLiteral("id"), QStringLiteral("default")}, {QStringLiteral("settings"), QJsonObject()}},
      QJsonObject{{QStringLiteral("id"), QStringLiteral("b")}, {QStringLiteral("settings"), QJsonObject()},
                  {QStringLiteral("passwordHash"), lower64.left(63)}},
      QJsonObject{{QStringLiteral("id"), QStringLiteral("c")}, {QStringLiteral("settings"), 3}},
      7,
      QJsonObject{{QStringLiteral("id"), QStringLiteral("after")}, {QStringLiteral("settings"), QJsonObject()}}};
  IniStore ini({{QStringLiteral("profiles/items"), QJsonDocument(stored).toJson(QJsonDocument::Compact)}});
  const QJsonArray passedIn{QJsonObject{{QStringLiteral("id"), QStringLiteral("kept")}}};
  const StoredProfileList read = readStoredProfileList(*ini.reread(), passedIn);
  ASSERT_EQ(read.profiles.size(), 3);
  EXPECT_EQ(read.profiles[0], passedIn[0]);
  EXPECT_EQ(read.profiles[1].toObject().value(QStringLiteral("id")), QStringLiteral("a"));
  EXPECT_EQ(read.profiles[2].toObject().value(QStringLiteral("id")), QStringLiteral("b"));
  EXPECT_FALSE(read.profiles[1].toObject().contains(QStringLiteral("passwordHash")));
  EXPECT_FALSE(read.profiles[2].toObject().contains(QStringLiteral("passwordHash")));
  EXPECT_TRUE(read.storedProfilesAccepted);
  EXPECT_EQ(read.legacyPasswordHashes,
            (QJsonObject{{QStringLiteral("a"), QJsonObject{{QStringLiteral("algorithm"), QStringLiteral("legacy-sha256")},
                                                           {QStringLiteral("hash"), lower64}}}}));

  IniStore onlyDefault({{QStringLiteral("profiles/items"),
                         QByteArray(R"([{"id":"default","settings":{}},5,{"id":"x","settings":{}}])")}});
  const StoredProfileList none = readStoredProfileList(*onlyDefault.reread(), passedIn);
  EXPECT_EQ(none.profiles, passedIn);
  EXPECT_FALSE(none.storedProfilesAccepted);
}

}  // namespace
}  // namespace kolo::qtquick
