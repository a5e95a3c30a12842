// The request road's self-check against a real operator state. It sets
// KOLO_REMOTE_LOOPBACK for the rest of its process, so it has a program of
// its own.
#include "operator_state/operator_state.h"
#include "singer_store/remote_singer_store.h"

#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QJsonObject fixtureAccount(const KoloQtQuickOperatorState& state) {
  const QJsonObject singers = scopeSingers(KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).readDocument(),
                                           state.remoteProfileKey(), state.remoteVenueKey());
  for (auto it = singers.begin(); it != singers.end(); ++it) {
    if (it.key().startsWith(QLatin1String("remote smoke "))) return it->toObject();
  }
  return {};
}

TEST(RemoteQueueSelfCheck, PassesAndPutsTheServerBack) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  QSettings().clear();
  KoloQtQuickOperatorState state;
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const int port = probe.serverPort();
  probe.close();
  state.setRemoteQueuePort(port);
  EXPECT_TRUE(state.runRemoteQueueSelfCheck());
  EXPECT_TRUE(state.remoteQueueRequestRows().isEmpty());
  EXPECT_FALSE(state.remoteQueueEnabled());
  EXPECT_EQ(state.remoteQueuePort(), port);
  const QJsonObject account = fixtureAccount(state);
  EXPECT_TRUE(KoloRemoteSingerStore::verifySingerCode(account, "907182"));
  EXPECT_FALSE(account.value("venueRegular").toBool());
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

TEST(RemoteQueueSelfCheck, LeavesNoFixtureCodeInTheRealStore) {
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  QSettings().clear();
  KoloQtQuickOperatorState state;
  EXPECT_TRUE(state.runRemoteQueueSelfCheck());
  EXPECT_TRUE(fixtureAccount(state).isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
