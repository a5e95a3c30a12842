// Song requests as pure rules: the record read from a body, what comes back
// for measuring, and the operator's row actions over a small fixture.
#include "remote/remote_request_actions.h"
#include "remote/remote_song_requests.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QJsonObject json(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

TEST(SongRequestRecord, NamesCodesAndTitlesFromTheBody) {
  struct Case {
    QByteArray body;
    QString singer, display, code, title;
  } cases[] = {
      {R"({"code":"123456"})", "Remote", "10.0.0.2", "123456", ""},
      {R"({"singerCode":"","code":"123456"})", "Remote", "10.0.0.2", "", ""},
      {R"({"singerCode":5,"code":"123456"})", "Remote", "10.0.0.2", "123456", ""},
      {R"({"singer":" Al ","requestedBy":"Bo","singerCode":"1234567"})", "Al", "Al", "123456", ""},
      {R"({"requestedBy":"Bo","songId":17})", "Bo", "Bo", "", "Song 17"},
      {R"({"path":"/m/ Two.Parts .mp3","songId":17})", "Remote", "10.0.0.2", "", " Two.Parts "},
      {R"({"title":"","song":"S","query":"Q"})", "Remote", "10.0.0.2", "", "S"},
      {R"({"title":7,"query":"Q"})", "Remote", "10.0.0.2", "", "Q"},
  };
  for (const Case& c : cases) {
    const RemoteQueueRequest request = buildRemoteQueueRequest(json(c.body), "10.0.0.2", "id-1", "today");
    EXPECT_EQ(request.singerName, c.singer) << c.body.constData();
    EXPECT_EQ(request.displayName, c.display) << c.body.constData();
    EXPECT_EQ(request.singerCode, c.code) << c.body.constData();
    EXPECT_EQ(request.title, c.title) << c.body.constData();
  }
  const RemoteQueueRequest request =
      buildRemoteQueueRequest(json(R"({"title":")" + QByteArray(200, 't') + R"("})"), "::1", "id-1", "today");
  EXPECT_EQ(request.title.size(), 160);
  EXPECT_EQ(request.row.keys(), (QStringList{"artist", "createdAt", "id", "message", "queueId", "requestedBy",
                                             "singer", "state", "title"}));
}

TEST(SongRequestRecord, LibraryRevisionAsTextOrNumber) {
  const auto revision = [](const QByteArray& value) {
    return buildRemoteQueueRequest(json(R"({"libraryRevision":)" + value + "}"), "p", "i", "c").libraryRevision;
  };
  EXPECT_EQ(revision("\"42\""), 42u);
  EXPECT_EQ(revision("42"), 42u);
  EXPECT_EQ(revision("-1"), 0u);
  EXPECT_EQ(revision("\"4x\""), 0u);
  EXPECT_EQ(revision("[42]"), 0u);
}

TEST(SongRequestResolution, ThePathComesBackForMeasuringOnlyWhenNothingKnowsIt) {
  RemoteQueueRequest request = buildRemoteQueueRequest(json(R"({"singer":"Al"})"), "p", "id-1", "c");
  RemoteQueueState state = addRemoteQueueRequest({}, request.row, {}, "p", kRemoteRequestRowLimit);
  RemoteQueueResolvedSong song;
  song.path = "/m/a.mp3";
  const RemoteQueueProbeFacts facts[] = {{false, false, false}, {true, false, false}, {false, true, false},
                                         {false, false, true}};
  for (const RemoteQueueProbeFacts& fact : facts) {
    const RemoteQueueReply reply = recordRemoteQueueResolution(state, request, "id-1", song, 250, fact);
    const bool measure = !fact.durationCached && !fact.pathWaiting && !fact.pathProbing;
    EXPECT_EQ(reply.probePath, measure ? song.path : QString());
    EXPECT_EQ(reply.status, 202);
    EXPECT_EQ(reply.state.rows.first().toMap().value("state").toString(), "pending");
  }
  song.path.clear();
  EXPECT_TRUE(recordRemoteQueueResolution(state, request, "id-1", song, 250, {}).probePath.isEmpty());
}

// Three rows, newest first: pending (with its body), queued, failed.
RemoteQueueState fixture() {
  RemoteQueueState state;
  for (const char* rowState : {"failed", "queued", "pending"}) {
    const QString id = QStringLiteral("id-%1").arg(QLatin1String(rowState));
    const QVariantMap row{{"id", id}, {"state", rowState}, {"singer", "Al"}, {"songId", 3}, {"canAdd", true}};
    state = addRemoteQueueRequest(state, row, json(R"({"singerCode":"123456"})"), "10.0.0.2", 250);
  }
  state.payloads.remove("id-queued");
  state.log = {"older"};
  return state;
}

TEST(SongRequestActions, AcceptCheck) {
  struct Case {
    int index;
    bool login, song;
    bool ready;
    QString state, message;
    bool payloadKept;
  } cases[] = {
      {0, true, true, true, "pending", "", true},
      {0, false, true, false, "pending", "Singer login is required", true},
      {0, true, false, false, "failed", "Requested song is no longer available", false},
      {1, true, true, false, "queued", "", false},
      {2, true, true, false, "failed", "", true},
      {3, true, true, false, "", "", false},
  };
  for (const Case& c : cases) {
    QString seenCode;
    const RemoteQueueAcceptCheck check = prepareRemoteQueueAccept(
        fixture(), c.index, [&](const QString&, const QString& code) { seenCode = code; return c.login; },
        [&](qint32) { return c.song; });
    EXPECT_EQ(check.ready, c.ready) << c.index << c.message.toStdString();
    EXPECT_EQ(check.state.message, c.message) << c.index;
    if (c.index > 2) continue;
    const QVariantMap row = check.state.rows[c.index].toMap();
    EXPECT_EQ(row.value("state").toString(), c.state) << c.index;
    EXPECT_EQ(check.state.payloads.contains(row.value("id").toString()), c.payloadKept) << c.index;
    if (!c.message.isEmpty()) {
      EXPECT_FALSE(row.value("canAdd").toBool());
    }
    if (c.index == 0) {
      EXPECT_EQ(seenCode, "123456");
    }
  }
}

TEST(SongRequestActions, FinishingAnAcceptOrdersTheEditSteps) {
  const RemoteQueueAcceptOutcome queued = finishRemoteQueueAccept(fixture(), 0, {true, true, 4, 9, {}}, 250);
  EXPECT_TRUE(queued.commitEdit && queued.resetHistory && queued.refresh && queued.queued && queued.singerCreated);
  EXPECT_FALSE(queued.abortEdit);
  EXPECT_EQ(queued.historyLabel, "Accept remote queue request");
  EXPECT_EQ(queued.queueEntryId, 9);
  EXPECT_EQ(queued.state.rows[0].toMap().value("queueId").toInt(), 9);
  EXPECT_EQ(queued.state.rows[0].toMap().value("message").toString(), "Added to the queue");
  EXPECT_EQ(queued.state.log, (QStringList{"Queued remote request for Al", "older"}));
  EXPECT_FALSE(queued.state.payloads.contains("id-pending"));

  const RemoteQueueAcceptOutcome failed =
      finishRemoteQueueAccept(fixture(), 0, {false, true, 4, 0, "Could not queue the requested song"}, 250);
  EXPECT_TRUE(failed.abortEdit && failed.singerCreated);
  EXPECT_FALSE(failed.commitEdit || failed.resetHistory || failed.refresh || failed.queued);
  EXPECT_EQ(failed.state.rows[0].toMap().value("state").toString(), "failed");
  EXPECT_TRUE(failed.state.payloads.contains("id-pending")) << "kept for a retry";

  const RemoteQueueState noHistory = failRemoteQueueAcceptWithoutHistory(fixture(), 0);
  EXPECT_EQ(noHistory.message, "Session Timeline History is unavailable");
  EXPECT_TRUE(noHistory.payloads.contains("id-pending"));
}

TEST(SongRequestActions, DenyDismissRetryAndClear) {
  EXPECT_FALSE(denyRemoteQueueRow(fixture(), 3, 250));
  const RemoteQueueState denied = *denyRemoteQueueRow(fixture(), 1, 1);
  EXPECT_EQ(denied.rows[1].toMap().value("state").toString(), "denied");
  EXPECT_EQ(denied.log, QStringList{"Denied remote request for Al"});

  EXPECT_FALSE(dismissRemoteQueueRow(fixture(), -1));
  const RemoteQueueState dismissed = *dismissRemoteQueueRow(fixture(), 0);
  EXPECT_EQ(dismissed.rows.size(), 2);
  EXPECT_FALSE(dismissed.payloads.contains("id-pending"));
  EXPECT_EQ(dismissed.log, QStringList{"older"});

  const RemoteQueueRetry missing = *takeRemoteQueueRetry(fixture(), 1);
  EXPECT_FALSE(missing.ready);
  EXPECT_EQ(missing.state.message, "Remote request payload is no longer available");
  EXPECT_EQ(missing.state.rows.size(), 3);
  const RemoteQueueRetry retry = *takeRemoteQueueRetry(fixture(), 2);
  EXPECT_TRUE(retry.ready);
  EXPECT_EQ(retry.peer, "10.0.0.2");
  EXPECT_EQ(retry.payload, json(R"({"singerCode":"123456"})"));
  EXPECT_EQ(retry.state.rows.size(), 2);

  const RemoteQueueState cleared = clearedRemoteQueueState();
  EXPECT_TRUE(cleared.rows.isEmpty() && cleared.log.isEmpty() && cleared.payloads.isEmpty());
  EXPECT_EQ(cleared.message, "Remote queue request log cleared");
}

}  // namespace
}  // namespace kolo::qtquick
