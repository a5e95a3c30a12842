// The tonight bar's rows for the situations a KJ meets before and during a show.
#include "tonight_bar/tonight_bar_rows.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolo::tonight_bar {
namespace {

// "value | state | fixTarget | fixLabel | fix shown or hidden" of the row with that id.
std::string chip(const QVariantList& rows, const QString& id) {
  for (const QVariant& item : rows) {
    const QVariantMap row = item.toMap();
    if (row.value("id") != id) continue;
    return QStringList{row.value("value").toString(), row.value("state").toString(),
                       row.value("fixTarget").toString(), row.value("fixLabel").toString(),
                       row.value("fixVisible").toBool() ? "shown" : "hidden"}
        .join(" | ")
        .toStdString();
  }
  return "missing";
}

TEST(TonightBarRows, EightRowsInOrderWithEveryKey) {
  const QVariantList rows = tonightBarRows({});
  QStringList ids;
  for (const QVariant& row : rows) {
    ids << row.toMap().value("id").toString();
    EXPECT_EQ(row.toMap().keys().size(), 8);
  }
  EXPECT_EQ(ids, (QStringList{"identity", "library", "media", "audio", "audience", "remote",
                              "recovery", "next"}));
  EXPECT_EQ(rows[4].toMap().value("label"), "Audience");
}

TEST(TonightBarRows, FreshInstallation) {
  TonightBarValues fresh;
  fresh.displayCount = 1;
  const QVariantList rows = tonightBarRows(fresh);
  EXPECT_EQ(chip(rows, "identity"), "No profile | warn | profiles | Fix | shown");
  EXPECT_EQ(chip(rows, "library"), "0 songs | warn | media-settings | Add | shown");
  EXPECT_EQ(chip(rows, "media"), "Needs folder | warn | media-settings | Fix | shown");
  EXPECT_EQ(chip(rows, "audience"), "Hidden | warn | audience-show | Show | shown");
  EXPECT_EQ(chip(rows, "remote"), "Closed | neutral | remote-settings | Set | hidden");
  EXPECT_EQ(chip(rows, "recovery"), "Ready | ok | recovery-sessions | Open | hidden");
  EXPECT_EQ(chip(rows, "next"), "Choose singer | neutral | add-singer | Singer | shown");
}

TEST(TonightBarRows, Scenarios) {
  struct Case {
    const char* name;
    std::function<void(TonightBarValues&)> set;
    const char* id;
    std::string expected;
  };
  const Case cases[] = {
      {"profile with venue",
       [](auto& v) {
         v.profileName = "Ann";
         v.venueName = "Blue Bar";
       },
       "identity", "Ann / Blue Bar | ok | profiles | Fix | hidden"},
      {"indexing shows the progress text",
       [](auto& v) {
         v.mediaIndexing = true;
         v.mediaIndexProgressText = "Indexing 40%";
       },
       "library", "Indexing 40% | warn | media-settings | Add | shown"},
      {"songs", [](auto& v) { v.songCount = 12; }, "library",
       "12 songs | ok | library | Open | hidden"},
      {"folders but no songs", [](auto& v) { v.activeMediaFolderSourceCount = 2; }, "media",
       "No songs | warn | media-settings | Fix | shown"},
      {"three issues",
       [](auto& v) {
         v.songCount = 5;
         v.mediaPreflightIssueCount = 3;
       },
       "media", "3 issues | warn | media-preflight-issues | Review | shown"},
      {"ready", [](auto& v) { v.songCount = 5; }, "media",
       "Ready | ok | media-preflight-run | Check | hidden"},
      {"checking",
       [](auto& v) {
         v.songCount = 5;
         v.mediaPreflightInProgress = true;
       },
       "media", "Checking | busy | media-preflight-run | Check | shown"},
      {"warn beats busy", [](auto& v) { v.mediaIndexing = true; }, "media",
       "Indexing | warn | media-settings | Fix | shown"},
      {"volume rounds half away", [](auto& v) { v.appVolume = 0.755; }, "audio",
       "System Default / App 76% | ok | audio-settings | Set | hidden"},
      {"muted",
       [](auto& v) {
         v.appVolume = 0;
         v.audioOutputDeviceName = "USB";
       },
       "audio", "USB / App 0% | warn | audio-settings | Fix | shown"},
      {"one screen fullscreen",
       [](auto& v) {
         v.audienceVisible = v.audienceFullscreen = true;
         v.displayCount = 1;
       },
       "audience", "Fullscreen fallback | ok | audience-settings | Set | hidden"},
      {"two screens, operator's",
       [](auto& v) {
         v.audienceVisible = v.audienceFullscreen = true;
         v.displayCount = 2;
       },
       "audience", "Fullscreen - operator display | warn | audience-settings | Set | hidden"},
      {"remote live", [](auto& v) { v.remoteQueueEnabled = true; }, "remote",
       "Live | ok | remote-queue | Open | hidden"},
      {"recovery text", [](auto& v) { v.recoveryStatus = "Event recovery saved"; }, "recovery",
       "Event recovery saved | ok | recovery-sessions | Open | hidden"},
      {"loaded performance",
       [](auto& v) {
         v.currentTitle = "Hit";
         v.currentSinger = "Bo";
         v.playbackStatus = "playing";
       },
       "next", "Bo - playing | ok | queue | Queue | hidden"},
      {"ready singer",
       [](auto& v) {
         v.selectedSingerIndex = 0;
         v.selectedSingerReadyForPlayback = true;
         v.selectedSingerPreviewSinger = "Cy";
       },
       "next", "Cy ready | ok | queue | Queue | hidden"},
      {"singer without song", [](auto& v) { v.selectedSingerIndex = 1; }, "next",
       "Choose song | neutral | search | Song | shown"},
  };
  for (const Case& c : cases) {
    TonightBarValues values;
    c.set(values);
    EXPECT_EQ(chip(tonightBarRows(values), c.id), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kolo::tonight_bar
