// Song requests from phones: how each resolves, the rows the operator works
// through, and accept, deny, retry, dismiss and clear.
#include "singers/singer_access.h"

#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

class SongRequests : public SingerTest {
 protected:
  void SetUp() override {
    SingerTest::SetUp();
    first_ = addSong("First Song", "Band");
    second_ = addSong("Second Song", "Band");
    addSong("Echo", "A");
    addSong("echo", "B");
    access_->setLibraryRevision(7);
  }
  QJsonObject request(const QByteArray& body, int& status, const QString& peer = "127.0.0.1") {
    return state_->remoteQueueJson(json(body), peer, status);
  }
  QVariantMap row(int index = 0) const { return state_->remoteQueueRequestRows().value(index).toMap(); }
  void claim(const char* name, const char* code) {
    int status = 0;
    state_->remoteSingerClaimJson(QJsonObject{{"singer", name}, {"code", code}, {"confirmCode", code}}, status);
    ASSERT_EQ(status, 201);
  }
  int first_ = 0;
  int second_ = 0;
};

TEST_F(SongRequests, ResolutionOrderAndStatuses) {
  struct Case {
    QByteArray body;
    int status;
    QString title;  // the resolved song's title, or the failure message
  } cases[] = {
      {R"({"query":"First Song"})", 202, "First Song"},
      {R"({"query":"first"})", 202, "First Song"},  // one candidate, whatever its title
      {R"({"songId":1})", 409, "Search result expired, please search again"},
      {R"({"songId":1,"libraryRevision":"6"})", 409, "Search result expired, please search again"},
      {R"({"songId":999,"libraryRevision":7,"path":"/media/Second Song.mp3"})", 202, "Second Song"},
      {R"({"songId":999,"libraryRevision":"7","title":"Second Song"})", 202, "Second Song"},
      {R"({"query":"ECHO","artist":"b"})", 202, "echo"},
      {R"({"query":"ECHO"})", 202, "Echo"},
      {R"({"query":"No Such Song"})", 422, "No unique matching song found"},
      {R"({"songId":1.5,"libraryRevision":7})", 422, "No unique matching song found"},
  };
  for (const Case& c : cases) {
    int status = 0;
    const QJsonObject reply = request(c.body, status);
    EXPECT_EQ(status, c.status) << c.body.toStdString();
    if (status == 202) {
      const int index = kolo_core_song_index(core(), row().value("songId").toInt());
      EXPECT_EQ(QString::fromUtf8(kolo_core_song_title(core(), index)), c.title) << c.body.toStdString();
      EXPECT_EQ(reply.value("status").toString(), "pending");
    } else {
      EXPECT_EQ(reply.value("message").toString(), c.title);
      EXPECT_EQ(row().value("state").toString(), "failed");
      EXPECT_EQ(state_->status(), QString());
    }
  }
}

TEST_F(SongRequests, LoginDecidesWhetherTheRowCanBeAdded) {
  claim("Ann", "123456");
  int status = 0;
  QJsonObject reply = request(R"({"singer":"ann","singerCode":"12345678","code":"000000","query":"First Song"})",
                              status);
  EXPECT_EQ(status, 202);
  EXPECT_TRUE(reply.value("canAdd").toBool());
  EXPECT_EQ(row().value("message").toString(), "Waiting for DJ");
  EXPECT_EQ(row().value("singerKey").toString(), "ann");
  EXPECT_EQ(row().value("path").toString(), "/media/First Song.mp3");
  EXPECT_EQ(reply.value("message").toString(), "Remote request from ann for First Song");
  EXPECT_EQ(state_->remoteQueueRequests().value(0), "Remote request from ann for First Song");

  reply = request(R"({"query":"First Song"})", status, "10.0.0.9");
  EXPECT_FALSE(reply.value("canAdd").toBool());
  EXPECT_EQ(row().value("singer").toString(), "10.0.0.9") << "the login name falls back to the peer";
  EXPECT_EQ(row().value("message").toString(), "Singer login is required");
  request(R"({"query":"none at all"})", status, "10.0.0.9");
  EXPECT_EQ(row().value("singer").toString(), "Remote");
  EXPECT_FALSE(QJsonDocument(reply).toJson().contains("123456"));
}

TEST_F(SongRequests, AcceptQueuesOnceAndDenyRetryDismissClear) {
  claim("Ann", "123456");
  int status = 0;
  request(R"({"singer":"Ann","singerCode":"123456","songId":1,"libraryRevision":7})", status);
  ASSERT_EQ(status, 202);
  const int queued = kolo_core_queue_count(core());
  state_->acceptRemoteQueueRequest(0);
  EXPECT_EQ(kolo_core_queue_count(core()), queued + 1);
  EXPECT_EQ(row().value("state").toString(), "queued");
  EXPECT_GT(row().value("queueId").toInt(), 0);
  EXPECT_EQ(state_->status(), "Queued remote request for Ann");
  state_->acceptRemoteQueueRequest(0);
  EXPECT_EQ(kolo_core_queue_count(core()), queued + 1) << "a second accept finds the row queued";
  state_->retryRemoteQueueRequest(0);
  EXPECT_EQ(state_->status(), "Remote request payload is no longer available");

  request(R"({"singer":"Ann","singerCode":"999999","songId":1,"libraryRevision":7})", status);
  state_->acceptRemoteQueueRequest(0);
  EXPECT_EQ(row().value("state").toString(), "pending");
  EXPECT_EQ(row().value("message").toString(), "Singer login is required");
  state_->denyRemoteQueueRequest(0);
  EXPECT_EQ(row().value("state").toString(), "denied");
  EXPECT_EQ(state_->status(), "Denied remote request for Ann");

  request(R"({"songId":1,"libraryRevision":3})", status, "10.1.1.1");
  ASSERT_EQ(status, 409);
  const QString oldId = row().value("id").toString();
  state_->retryRemoteQueueRequest(0);
  EXPECT_NE(row().value("id").toString(), oldId);
  EXPECT_EQ(row().value("state").toString(), "failed");
  EXPECT_EQ(row().value("requestedBy").toString(), "10.1.1.1");
  EXPECT_EQ(state_->remoteQueueRequestRows().size(), 3);
  state_->removeRemoteQueueRequest(0);
  EXPECT_EQ(state_->remoteQueueRequestRows().size(), 2);
  EXPECT_EQ(state_->status(), "Remote request dismissed");
  state_->clearRemoteQueueRequests();
  EXPECT_TRUE(state_->remoteQueueRequestRows().isEmpty());
  EXPECT_TRUE(state_->remoteQueueRequests().isEmpty());
  EXPECT_TRUE(access_->requestBodies().isEmpty());
}

TEST_F(SongRequests, AcceptTakesTheExactSingerAndLeavesNothingToUndo) {
  claim("Ann", "123456");
  kolo_core_add_singer(core(), "ann");
  const int singers = kolo_core_singer_count(core());
  int status = 0;
  request(R"({"singer":"Ann","singerCode":"123456","songId":1,"libraryRevision":7})", status);
  const int queued = kolo_core_queue_count(core());
  state_->acceptRemoteQueueRequest(0);
  ASSERT_EQ(kolo_core_queue_count(core()), queued + 1);
  ASSERT_EQ(kolo_core_singer_count(core()), singers + 1) << "a name equal only by case is another singer";
  EXPECT_STREQ(kolo_core_singer_name(core(), singers), "Ann");
  EXPECT_EQ(state_->property("undoCount").toInt(), 0);

  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  state_->acceptRemoteQueueRequest(0);
  state_->acceptRemoteQueueRequest(5);
  EXPECT_EQ(changed.count(), 0);
  state_->denyRemoteQueueRequest(0);
  EXPECT_EQ(row().value("state").toString(), "denied");
  EXPECT_EQ(kolo_core_queue_count(core()), queued + 1) << "denying a queued row leaves the queue alone";
}

TEST_F(SongRequests, TheNewest250RowsKeepTheirBodies) {
  int status = 0;
  for (int i = 0; i < 251; ++i) request(QStringLiteral(R"({"query":"x%1"})").arg(i).toUtf8(), status);
  const QVariantList rows = state_->remoteQueueRequestRows();
  ASSERT_EQ(rows.size(), 250);
  EXPECT_EQ(rows.first().toMap().value("title").toString(), "x250");
  EXPECT_EQ(rows.last().toMap().value("title").toString(), "x1");
  const auto bodies = access_->requestBodies();
  EXPECT_EQ(bodies.size(), 250);
  for (const QVariant& value : rows) EXPECT_TRUE(bodies.contains(value.toMap().value("id").toString()));
}

TEST_F(SongRequests, RowRefreshFollowsTheStore) {
  claim("Ann", "123456");
  int status = 0;
  request(R"({"singer":"Ann","singerCode":"123456","query":"First Song"})", status);
  ASSERT_TRUE(row().value("canAdd").toBool());
  store().updateSingerVenueRegular(state_->remoteSingerScope(), "ann", true);
  store().updateSingerCode(state_->remoteSingerScope(), "ann", "654321");
  state_->refreshRemoteQueueRequestRows();
  EXPECT_TRUE(row().value("venueRegular").toBool());
  EXPECT_FALSE(row().value("canAdd").toBool());
}

TEST_F(SongRequests, HostileBodiesGetListedStatusesAndNeverShowTheCode) {
  claim("Eve", "987654");
  const QByteArray bodies[] = {
      R"({})",
      R"({"singer":null,"songId":"1","libraryRevision":[7],"title":{},"path":5})",
      R"({"singer":"\ud800","singerCode":"9876543","query":"\udfff First"})",
      R"({"singer":"Eve","singerCode":987654,"code":"987654","songId":1,"libraryRevision":7})",
      R"({"singer":"\u0000Eve\u001f","singerCode":"\u0001987654","songId":1e300,"libraryRevision":-1})",
      R"({"singer":")" + QByteArray(500, 'n') + R"(","singerCode":"987654","songId":-3,"libraryRevision":"7x"})",
      R"({"requestedBy":"Eve","path":"/media/First Song.mp3","title":")" + QByteArray(300, 't') + R"("})",
  };
  for (const QByteArray& text : bodies) {
    int status = 0;
    const QJsonObject reply = request(text, status);
    EXPECT_TRUE(QList<int>({202, 409, 422}).contains(status)) << text.toStdString();
    EXPECT_LE(row().value("singer").toString().size(), 160);
    EXPECT_LE(row().value("title").toString().size(), 160);
    const QByteArray shown = QJsonDocument(reply).toJson() + QJsonDocument::fromVariant(row()).toJson() +
                             state_->status().toUtf8() + state_->remoteQueueRequests().join('\n').toUtf8();
    EXPECT_FALSE(shown.contains("98765")) << text.toStdString();
    state_->remoteSingerFavoritesJson(json(text), status);
    EXPECT_TRUE(status == 200 || status == 403) << text.toStdString();
  }
  state_->refreshRemoteQueueRequestRows();
  for (const QVariant& value : state_->remoteQueueRequestRows()) {
    EXPECT_FALSE(QJsonDocument::fromVariant(value).toJson().contains("98765"));
  }
}

}  // namespace
}  // namespace kolo::qtquick
