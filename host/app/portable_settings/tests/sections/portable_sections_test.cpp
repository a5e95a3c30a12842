// Reading the portable document's sections into settings records and
// writing them back.
#include "portable_settings/portable_sections.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

InterfaceSettings interfaceFrom(const char* json, int screens = 2) {
  return readPortableInterfaceSettings(parse(json), InterfaceSettings{}, screens);
}

TEST(PortableSections, InterfaceNumbersAreRoundedAndClamped) {
  struct Case {
    const char* json;
    int screens;
    int fontSize;
    int dialogScreen;
    int controlHeight;
  };
  const Case cases[] = {
      {R"({"application":{"fontSize":99}})", 2, 26, -1, 40},
      {R"({"application":{"fontSize":13.5}})", 2, 14, -1, 40},
      {R"({"application":{"fontSize":"20"}})", 2, 15, -1, 40},
      {R"({"application":{"dialogScreenIndex":5}})", 2, 15, 1, 40},
      {R"({"application":{"dialogScreenIndex":-7}})", 2, 15, -1, 40},
      {R"({"application":{"dialogScreenIndex":1}})", 0, 15, -1, 40},
      {R"({"interface":{"controlHeight":1e308}})", 2, 15, -1, 72},
      {R"({"interface":{"controlHeight":-3}})", 2, 15, -1, 24},
  };
  for (const Case& c : cases) {
    const InterfaceSettings read = interfaceFrom(c.json, c.screens);
    EXPECT_EQ(read.applicationFontSize, c.fontSize) << c.json;
    EXPECT_EQ(read.dialogScreenIndex, c.dialogScreen) << c.json;
    EXPECT_EQ(read.interfaceControlHeight, c.controlHeight) << c.json;
  }
}

TEST(PortableSections, InterfaceTextsFollowTheirChoices) {
  InterfaceSettings read = interfaceFrom(R"({"application":{"windowOpenMode":"Fullscreen","commandLabels":" icon ",
      "commandLabelAreas":{"toolbar":"text","singers":5}}})");
  EXPECT_EQ(read.operatorWindowOpenMode, QStringLiteral("maximized"));
  EXPECT_EQ(read.commandLabelMode, QStringLiteral("icon"));
  EXPECT_EQ(read.toolbarCommandLabelMode, QStringLiteral("text"));
  EXPECT_EQ(read.singerCommandLabelMode, QStringLiteral("icon"));
  EXPECT_EQ(read.libraryCommandLabelMode, QStringLiteral("icon"));

  InterfaceSettings current;
  current.commandLabelMode = QStringLiteral("text");
  current.libraryCommandLabelMode = QStringLiteral("icon");
  current.startupOpenWindows = {{QStringLiteral("music"), true}};
  read = readPortableInterfaceSettings(QJsonObject(), current, 1);
  EXPECT_TRUE(read.startupOpenWindows.isEmpty());
  EXPECT_EQ(read.libraryCommandLabelMode, QStringLiteral("text"));

  read = interfaceFrom(R"({"application":{"startupOpenWindows":{"music":1,"library":false,"unknown":true}}})");
  EXPECT_EQ(read.startupOpenWindows,
            (QVariantMap{{QStringLiteral("music"), true}, {QStringLiteral("library"), false}}));
}

TEST(PortableSections, LayoutAndRemoteTakeOnlyValuesOfTheRightType) {
  const KoloPortableSettingsSections sections = portableSettingsSections(parse(R"({
      "application":{"showAreaLabels":false,"diagnosticsEnabled":"yes"},
      "media":{"skipStartupMediaIndex":true},
      "search":{"commonFilenameWords":7},
      "diagnostics":{"debuggingMode":true},
      "statistics":{"snapshotLimit":20000,"saveSongs":false},
      "remote":{"enabled":true,"port":70000,"access":{"lanEnabled":true}}})"));
  const LayoutSettings layout = readPortableLayoutSettings(sections.application, sections.media, sections.search,
                                                           sections.diagnostics, sections.statistics, LayoutSettings{});
  EXPECT_FALSE(layout.showAreaLabels);
  EXPECT_FALSE(layout.diagnosticsEnabled);
  EXPECT_TRUE(layout.skipStartupMediaIndex);
  EXPECT_EQ(layout.commonSearchCacheWordLimit, 100);
  EXPECT_TRUE(layout.debuggingMode);
  EXPECT_EQ(layout.statisticsSnapshotLimit, 10000);
  EXPECT_FALSE(layout.statisticsSaveSongs);
  EXPECT_TRUE(layout.statisticsSaveSingers);

  const RemoteQueueSettings remote = readPortableRemoteSettings(sections.remote, RemoteQueueSettings{});
  EXPECT_TRUE(remote.remoteQueueEnabled);
  EXPECT_EQ(remote.remoteQueuePort, 65535);
  EXPECT_EQ(remote.remoteAccess, parse(R"({"lanEnabled":true})"));
  const RemoteQueueSettings kept = readPortableRemoteSettings(parse(R"({"port":0,"access":[1]})"), remote);
  EXPECT_EQ(kept.remoteQueuePort, 1);
  EXPECT_EQ(kept.remoteAccess, remote.remoteAccess);
}

TEST(PortableSections, WrittenSectionsReadBackUnchanged) {
  InterfaceSettings interfaceSettings;
  interfaceSettings.applicationFontSize = 22;
  interfaceSettings.operatorWindowOpenMode = QStringLiteral("fullscreen");
  interfaceSettings.dialogScreenIndex = 1;
  interfaceSettings.startupOpenWindows = {{QStringLiteral("soundboard"), true}};
  interfaceSettings.fillerCommandLabelMode = QStringLiteral("text");
  interfaceSettings.interfaceControlWidthScale = 1.5;
  LayoutSettings layout;
  layout.commonSearchCacheWordLimit = 3000;
  layout.statisticsSaveArtists = false;
  layout.diagnosticCrashDumpsEnabled = false;
  layout.fullMediaRefreshAtStartup = true;
  QJsonObject application = applicationSettingsToJson(interfaceSettings);
  const QJsonObject flags = applicationFlagsToJson(layout);
  for (auto it = flags.begin(); it != flags.end(); ++it) application.insert(it.key(), it.value());
  const QJsonObject document{{QStringLiteral("application"), application},
                             {QStringLiteral("interface"), interfaceSettingsToJson(interfaceSettings)},
                             {QStringLiteral("media"), mediaStartupFlagsToJson(layout)},
                             {QStringLiteral("search"), searchSettingsToJson(layout)},
                             {QStringLiteral("diagnostics"), diagnosticsSettingsToJson(layout)},
                             {QStringLiteral("statistics"), statisticsSettingsToJson(layout)}};
  const InterfaceSettings reread = readPortableInterfaceSettings(document, InterfaceSettings{}, 2);
  EXPECT_EQ(reread.applicationFontSize, 22);
  EXPECT_EQ(reread.operatorWindowOpenMode, QStringLiteral("fullscreen"));
  EXPECT_EQ(reread.dialogScreenIndex, 1);
  EXPECT_EQ(reread.startupOpenWindows, interfaceSettings.startupOpenWindows);
  EXPECT_EQ(reread.fillerCommandLabelMode, QStringLiteral("text"));
  EXPECT_EQ(reread.interfaceControlWidthScale, 1.5);
  const KoloPortableSettingsSections sections = portableSettingsSections(document);
  const LayoutSettings relaid = readPortableLayoutSettings(sections.application, sections.media, sections.search,
                                                           sections.diagnostics, sections.statistics, LayoutSettings{});
  EXPECT_EQ(relaid.commonSearchCacheWordLimit, 3000);
  EXPECT_FALSE(relaid.statisticsSaveArtists);
  EXPECT_FALSE(relaid.diagnosticCrashDumpsEnabled);
  EXPECT_TRUE(relaid.fullMediaRefreshAtStartup);
}

}  // namespace
}  // namespace kolo::qtquick
