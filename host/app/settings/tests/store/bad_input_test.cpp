#include "ini_store.h"
#include "settings/action_keys.h"
#include "settings/appearance_settings.h"
#include "settings/event_singer_states.h"
#include "settings/filler_settings.h"
#include "settings/interface_settings.h"
#include "settings/layout_settings.h"
#include "settings/media_folder_settings.h"
#include "settings/playback_settings.h"
#include "settings/profile_settings.h"
#include "settings/remote_queue_settings.h"
#include "settings/shortcut_table.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

// Every reader over a store that holds nothing of the expected shape: each
// must fall back, stay within its bounds and never grow past its limits.
void expectSaneReads(QSettings& store) {
  const AppearanceSettings appearance = readAppearanceSettings(store, {}, {});
  EXPECT_LE(appearance.profileName.size(), 80);
  EXPECT_EQ(appearance.accentColor.size(), 7);
  const FillerSettings filler = readFillerSettings(store, {});
  EXPECT_LE(filler.fillerTracks.size(), 10000);
  EXPECT_LT(filler.fillerDeckAIndex, static_cast<int>(std::max<qsizetype>(filler.fillerTracks.size(), 1)));
  EXPECT_GE(filler.fillerVolume, 0.0);
  EXPECT_LE(filler.fillerVolume, 1.0);
  const InterfaceSettings interfaceSettings = readInterfaceSettings(store, {}, 1);
  EXPECT_GE(interfaceSettings.applicationFontSize, 14);
  EXPECT_LE(interfaceSettings.applicationFontSize, 26);
  const LayoutSettings layout = readLayoutSettings(store, {});
  EXPECT_GE(layout.mainSingerColumnFraction, 0.05);
  const PlaybackSettings playback = readPlaybackSettings(store, {});
  EXPECT_EQ(playback.equalizerGains.size(), equalizerBandCount);
  for (double gain : playback.equalizerGains) EXPECT_TRUE(gain >= -12.0 && gain <= 12.0);
  EXPECT_LE(readStoredProfileList(store, {}).profiles.size(), maximumStoredProfiles);
  EXPECT_LE(readProfileSelectionSettings(store, {}).activeDJVenueName.size(), 80);
  const int port = readRemoteQueueSettings(store, {}).remoteQueuePort;
  EXPECT_TRUE(port >= 1 && port <= 65535);
  readMediaFolderSettings(store, {});
  readEventSingerStates(store);
  EXPECT_EQ(readShortcutSettings(store, defaultHotkeyTable()).size(), 45);
  readActionKeyAliases(store);
}

TEST(BadInput, ScalarsAsTextListsAsScalarsAndGarbageVariants) {
  auto ini = IniStore::fromText(
      "[filler]\ntracks=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4garbage)\ncurrentIndex=@Variant(junk\n"
      "deckAConsumedTracks=42\nplaylistsJson=not json\nvolume=@Invalid()\n"
      "[equalizer]\ngains=@Variant(\\x1\\x2)\n"
      "[application]\nfontSize=1e9\nstartupOpenWindows=text\n"
      "[event]\nsingerStates=Away\n"
      "[profiles]\nitems=@ByteArray([1,2,3)\nsharedVenueRepositories=\"[]\"\n"
      "[remote]\nport=99999999999\naccess=@Variant(\\0)\n"
      "[shortcuts]\naddSinger=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"
      "[actionKeyAliases]\n%zz=F2\nF13=F1\n");
  expectSaneReads(*ini->reread());
}

TEST(BadInput, InvalidUtf8AndHugeValues) {
  QByteArray text("[profile]\nname=\xff\xfe\xc3(\x80\n[appearance]\naccentColor=#\xff\xff\xff\n[filler]\nplaylistName=");
  text += QByteArray(100000, 'x') + "\n[library]\nmediaFolder=" + QByteArray(100000, '/') + "\n";
  auto ini = IniStore::fromText(text);
  auto store = ini->reread();
  expectSaneReads(*store);
  EXPECT_LE(readFillerSettings(*store, {}).fillerPlaylistName.size(), 80);
}

TEST(BadInput, TwentyThousandTracksAndAThousandProfilesMixedWithNumbers) {
  QStringList tracks;
  for (int i = 0; i < 20000; ++i) tracks.append(QStringLiteral("/music/%1.mp3").arg(i));
  QJsonArray profiles;
  for (int i = 0; i < 1000; ++i) {
    if (i % 7 == 6) {
      profiles.append(i);
    } else {
      profiles.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("p%1").arg(i)},
                                  {QStringLiteral("settings"), QJsonObject()}});
    }
  }
  QJsonObject playlists;
  playlists.insert(QStringLiteral("Big"), QJsonArray::fromStringList(tracks));
  IniStore ini({{QStringLiteral("filler/tracks"), tracks},
                {QStringLiteral("filler/currentIndex"), 15000},
                {QStringLiteral("filler/playlistName"), QStringLiteral("Big")},
                {QStringLiteral("filler/playlistsJson"), QJsonDocument(playlists).toJson(QJsonDocument::Compact)},
                {QStringLiteral("profiles/items"), QJsonDocument(profiles).toJson(QJsonDocument::Compact)}});
  auto store = ini.reread();
  expectSaneReads(*store);
  const FillerSettings filler = readFillerSettings(*store, {});
  EXPECT_EQ(filler.fillerTracks.size(), 10000);
  EXPECT_EQ(filler.fillerDeckAIndex, 9999);
  // The walk ends at the first number: six profiles.
  EXPECT_EQ(readStoredProfileList(*store, {}).profiles.size(), 6);

  QJsonArray objects;
  for (int i = 0; i < 60; ++i) {
    objects.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("p%1").arg(i)}, {QStringLiteral("settings"), QJsonObject()}});
  }
  IniStore many({{QStringLiteral("profiles/items"), QJsonDocument(objects).toJson(QJsonDocument::Compact)}});
  const StoredProfileList read = readStoredProfileList(*many.reread(), QJsonArray{QJsonObject()});
  EXPECT_EQ(read.profiles.size(), maximumStoredProfiles);
  EXPECT_EQ(read.profiles.last().toObject().value(QStringLiteral("id")).toString(), "p48");
}

}  // namespace
}  // namespace kolo::qtquick
