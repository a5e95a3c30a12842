#include "legacy_import/legacy_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolo::legacy_import {
namespace {

using kolo::json::Value;

// Version 2: two singers, one queued song with a consistent relative path,
// one performed song, a loaded performance.
Value validSession() {
  return Value::parse(R"({
    "version": 2,
    "mediaFolderPath": "/media/karaoke",
    "playbackPosition": 12.5,
    "musicVolume": 0.8,
    "fillerVolume": 0.3,
    "singers": [{"id": 3, "name": "Ann", "color": "red"}, {"id": 5, "name": " Bo "}],
    "queue": [{"singerId": 3, "songPath": "/media/karaoke/a/one.mp3", "songRelativePath": "a/one.mp3", "key": 1}],
    "history": [{"singerId": 9, "songPath": "/media/karaoke/two.mp3"}],
    "fillerTracks": [],
    "current": {"singerId": 5, "songPath": "/media/karaoke/three.mp3", "songRelativePath": null},
    "singerStates": {"3": "Away", "5": 7},
    "extra": true
  })");
}

using Edit = std::function<void(Value&)>;

QString errorAfter(const Edit& edit) {
  Value session = validSession();
  edit(session);
  QString error;
  const Value snapshot = applyLegacySession(session, error);
  if (error.isEmpty()) EXPECT_FALSE(snapshot.empty());
  else EXPECT_EQ(snapshot, Value::object());
  return error;
}

TEST(LegacySession, EveryRuleGivesItsMessage) {
  const struct {
    const char* name;
    Edit edit;
    QString error;
  } cases[] = {
      {"accepted as is", [](Value&) {}, ""},
      {"version 1 accepted", [](Value& s) { s["version"] = 1; }, ""},
      {"version 3", [](Value& s) { s["version"] = 3; }, "Unsupported native Mac session version"},
      {"version missing", [](Value& s) { s.erase("version"); }, "Unsupported native Mac session version"},
      {"version as text", [](Value& s) { s["version"] = "2"; }, "Unsupported native Mac session version"},
      {"empty media folder accepted (no relative paths)",
       [](Value& s) {
         s["mediaFolderPath"] = "";
         s["queue"][0].erase("songRelativePath");
       },
       ""},
      {"relative media folder", [](Value& s) { s["mediaFolderPath"] = "music"; },
       "The session media folder must be absolute"},
      {"singers missing", [](Value& s) { s.erase("singers"); }, "Missing session list: singers"},
      {"queue an object", [](Value& s) { s["queue"] = Value::object(); }, "Missing session list: queue"},
      {"history missing", [](Value& s) { s.erase("history"); }, "Missing session list: history"},
      {"filler tracks missing", [](Value& s) { s.erase("fillerTracks"); }, "Missing session list: fillerTracks"},
      {"position negative", [](Value& s) { s["playbackPosition"] = -1; }, "Invalid saved playback position"},
      {"position missing", [](Value& s) { s.erase("playbackPosition"); }, "Invalid saved playback position"},
      {"position as text", [](Value& s) { s["playbackPosition"] = "12"; }, "Invalid saved playback position"},
      {"position overflows as milliseconds", [](Value& s) { s["playbackPosition"] = 1e308; },
       "Invalid saved playback position"},
      {"position 0 accepted", [](Value& s) { s["playbackPosition"] = 0; }, ""},
      {"volume above 1", [](Value& s) { s["musicVolume"] = 1.01; }, "Invalid saved volume"},
      {"filler volume missing", [](Value& s) { s.erase("fillerVolume"); }, "Invalid saved volume"},
      {"duplicate singer id", [](Value& s) { s["singers"][1]["id"] = 3; }, "Invalid or duplicate singer"},
      {"singer id 0", [](Value& s) { s["singers"][1]["id"] = 0; }, "Invalid or duplicate singer"},
      {"singer id 3.5", [](Value& s) { s["singers"][1]["id"] = 3.5; }, "Invalid or duplicate singer"},
      {"name of spaces", [](Value& s) { s["singers"][0]["name"] = "   "; }, "Invalid or duplicate singer"},
      {"singer not an object", [](Value& s) { s["singers"][0] = 3; }, "Invalid or duplicate singer"},
      {"queue entry of an unknown singer", [](Value& s) { s["queue"][0]["singerId"] = 9; },
       "Invalid singer or media reference in session"},
      {"history entry without a singer id", [](Value& s) { s["history"][0].erase("singerId"); },
       "Invalid singer or media reference in session"},
      {"relative song path", [](Value& s) { s["history"][0]["songPath"] = "two.mp3"; },
       "Invalid singer or media reference in session"},
      {"current of an unknown singer", [](Value& s) { s["current"]["singerId"] = 4; },
       "Invalid singer or media reference in session"},
      {"parent step in version 2",
       [](Value& s) {
         s["queue"][0]["songPath"] = "/media/one.mp3";
         s["queue"][0]["songRelativePath"] = "../one.mp3";
       },
       "Inconsistent relative media path in session"},
      {"parent step in version 1 accepted",
       [](Value& s) {
         s["version"] = 1;
         s["queue"][0]["songPath"] = "/media/one.mp3";
         s["queue"][0]["songRelativePath"] = "../one.mp3";
       },
       ""},
      {"relative path disagrees", [](Value& s) { s["queue"][0]["songRelativePath"] = "b/one.mp3"; },
       "Inconsistent relative media path in session"},
      {"relative path agrees once cleaned", [](Value& s) { s["queue"][0]["songRelativePath"] = "./a//one.mp3"; },
       ""},
      {"empty relative path", [](Value& s) { s["queue"][0]["songRelativePath"] = ""; },
       "Inconsistent relative media path in session"},
      {"absolute relative path", [](Value& s) { s["queue"][0]["songRelativePath"] = "/media/karaoke/a/one.mp3"; },
       "Inconsistent relative media path in session"},
      {"relative path without a folder",
       [](Value& s) {
         s["mediaFolderPath"] = "";
         s["queue"][0]["songPath"] = "/a/one.mp3";
       },
       "Inconsistent relative media path in session"},
      {"current a number", [](Value& s) { s["current"] = 4; }, "Invalid loaded performance"},
      {"current null accepted", [](Value& s) { s["current"] = nullptr; }, ""},
      {"current absent accepted", [](Value& s) { s.erase("current"); }, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(errorAfter(c.edit), c.error) << c.name;
}

TEST(LegacySession, AcceptedSessionBecomesASchema2Snapshot) {
  QString error = "stale";
  const Value snapshot = applyLegacySession(validSession(), error);
  EXPECT_TRUE(error.isEmpty());
  const Value expected = Value::parse(R"({
    "mediaFolderPath": "/media/karaoke",
    "playbackPosition": 12.5,
    "musicVolume": 0.8,
    "fillerVolume": 0.3,
    "singers": [{"id": 3, "name": "Ann", "color": "red", "state": "Away"}, {"id": 5, "name": " Bo ", "state": "Ready"}],
    "queue": [{"singerId": 3, "key": 1, "path": "/media/karaoke/a/one.mp3"}],
    "history": [{"singerId": 9, "path": "/media/karaoke/two.mp3"}],
    "fillerTracks": [],
    "current": {"singerId": 5, "path": "/media/karaoke/three.mp3"},
    "singerStates": {"3": "Away", "5": 7},
    "extra": true,
    "schemaVersion": 2,
    "mediaFolder": "/media/karaoke",
    "playbackPositionMilliseconds": 12500.0
  })");
  EXPECT_EQ(kolo::json::dump_compact(snapshot), kolo::json::dump_compact(expected)) << "members keep their order";
}

TEST(LegacySession, NullCurrentIsKept) {
  Value session = validSession();
  session["current"] = nullptr;
  QString error;
  const Value snapshot = applyLegacySession(session, error);
  ASSERT_TRUE(snapshot.contains("current"));
  EXPECT_TRUE(snapshot["current"].is_null());
}

TEST(LegacySession, SummaryReadsQueueThenHistoryThenCurrent) {
  const LegacySessionSummary summary = summarizeLegacySession(validSession());
  ASSERT_EQ(summary.references.size(), 3u);
  EXPECT_EQ(summary.references[0].singer_id, 3);
  EXPECT_EQ(summary.references[1].singer_id, 9);
  EXPECT_TRUE(summary.references[1].flags & KOLO_LEGACY_REF_FROM_HISTORY);
  EXPECT_EQ(summary.references[2].singer_id, 5);
  EXPECT_FALSE(summary.references[2].flags & KOLO_LEGACY_REF_RELATIVE_PRESENT) << "null is not given";
  ASSERT_EQ(summary.singers.size(), 2u);
  EXPECT_EQ(summary.singers[1].trimmed_name_utf16_length, 2);
  EXPECT_EQ(summarizeLegacySession(Value::array()).header.list_flags, 0u);
}

}  // namespace
}  // namespace kolo::legacy_import
