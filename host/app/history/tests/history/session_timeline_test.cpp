// A session's report rows and the facts its row takes from the history.
#include "history/session_timeline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace kolo::history {
namespace {

QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

QStringList column(const QVariantList& rows, const char* key) {
  QStringList out;
  for (const QVariant& row : rows) out << row.toMap().value(key).toString();
  return out;
}

TEST(SessionTimeline, FailedEntries) {
  struct Case {
    const char* entry;
    bool failed;
  };
  const Case cases[] = {{R"({"aborted":true})", true},
                        {R"({"status":"STOPPED"})", true},
                        {R"({"status":"Cancelled"})", true},
                        {R"({"status":"aborted"})", true},
                        {R"({"status":"done"})", false},
                        {R"({"aborted":"yes"})", false},
                        {R"({})", false}};
  for (const Case& c : cases) EXPECT_EQ(isFailedHistoryEntry(object(c.entry)), c.failed) << c.entry;
}

TEST(SessionTimeline, DurationTexts) {
  struct Case {
    const char* entry;
    const char* text;
  };
  const Case cases[] = {
      {R"({"durationMs":65400})", "1:05"},
      {R"({"durationMilliseconds":59500})", "1:00"},
      {R"({"durationMilliseconds":0,"performedMilliseconds":1500})", "0:02"},
      {R"({"playbackDurationMilliseconds":600000})", "10:00"},
      {R"({"durationMs":-5})", ""},
      {R"({"durationMs":"65400"})", ""},
      {R"({})", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(performanceDurationText(object(c.entry)), c.text) << c.entry;
}

TEST(SessionTimeline, SpanTakesFinitePositiveTimesOnly) {
  const QDateTime fallback = QDateTime::fromSecsSinceEpoch(1600000000);
  QJsonArray history =
      QJsonDocument::fromJson(
          R"([{"playedAt":1700000300.7},{"playedAt":-1},{"playedAt":"1700000000"},{"playedAt":1700000100}])")
          .array();
  history.append(QJsonObject{{"playedAt", std::nan("")}});
  const SessionSpan span = sessionSpan(history, fallback);
  EXPECT_EQ(span.start.toSecsSinceEpoch(), 1700000100);
  EXPECT_EQ(span.end.toSecsSinceEpoch(), 1700000300);
  const SessionSpan none =
      sessionSpan(QJsonDocument::fromJson(R"([{"playedAt":0}])").array(), fallback);
  EXPECT_EQ(none.start, fallback);
  EXPECT_EQ(none.end, fallback);
  EXPECT_TRUE(sessionSpan({}, QDateTime()).start.isValid()) << "now when the fallback is invalid";
}

TEST(SessionTimeline, EventsInTheirOrderWithTheirSentences) {
  const QJsonObject document = object(R"({
    "singers":[{"name":"Ann","enteredAt":1700000000000},{"name":""}],
    "current":{"singer":"Bo","title":"Hit","artist":"Band"},
    "queue":[{"singer":"Cy","title":"Next","queuedAt":1700000100000},{"singer":7,"title":5}],
    "history":[{"singer":"Di","title":"Late","playedAt":0},
               {"singer":"Ed","title":"Two","artist":"X","playedAt":1700000500,"status":"stopped","durationMs":65400},
               {"singer":"Fa","title":"One","playedAt":1700000400}]
  })");
  const QVariantList rows = buildSessionTimeline(document, true, QDateTime::currentDateTime());
  EXPECT_EQ(column(rows, "event"), (QStringList{"Added", "Loaded", "Queued", "Queued", "Performed",
                                                "Failed", "Performed"}));
  EXPECT_EQ(column(rows, "action"),
            (QStringList{"Added 'Ann'.", "Loaded 'Hit - Band' for Bo.", "Queued 'Next' to Cy.",
                         "Queued 'Untitled' to Singer.", "Fa sang 'One' successfully.",
                         "Ed started 'Two - X', but the performance was stopped after 1:05.",
                         "Di sang 'Late' successfully."}));
  const QString dash = QStringLiteral("\u2014");
  const QStringList when = column(rows, "when");
  EXPECT_EQ(when[0], QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(1700000000000),
                                                QLocale::ShortFormat))
      << "arrival times are milliseconds";
  EXPECT_EQ(when[1], dash) << "a loaded song has no time";
  EXPECT_EQ(when[4], QLocale::system().toString(QDateTime::fromSecsSinceEpoch(1700000400),
                                                QLocale::ShortFormat))
      << "played-at times are seconds";
  EXPECT_EQ(when[6], dash) << "untimed performances come last";
  EXPECT_EQ(column(rows, "duration")[5], "1:05");
}

TEST(SessionTimeline, NothingHappenedGivesOneStatusRow) {
  const QDateTime reference = QDateTime::fromSecsSinceEpoch(1700000000);
  const QVariantList live = buildSessionTimeline({}, true, reference);
  ASSERT_EQ(live.size(), 1);
  EXPECT_EQ(live[0].toMap().value("event"), "Status");
  EXPECT_EQ(live[0].toMap().value("action"), "No session activity has been recorded yet.");
  const QVariantList saved =
      buildSessionTimeline(object(R"({"singers":[],"queue":[],"history":[]})"), false, reference);
  EXPECT_EQ(saved[0].toMap().value("action"), "No session activity was recorded in this snapshot.");
  EXPECT_EQ(saved[0].toMap().value("when"),
            QLocale::system().toString(reference, QLocale::ShortFormat));
}

}  // namespace
}  // namespace kolo::history
