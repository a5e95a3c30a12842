// The vault window's object runs each action as a child of the test driver
// against the stub in this process.
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "vault/session_vault_window.h"
#include "vault_run.h"

namespace kolo::qtquick {
namespace {

using kolo::vault::testing::VaultStub;

constexpr char kRequestFailed[] = "Vault request failed (check account, connection and device)";

class SessionVaultWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stub.listening());
    const QProcessEnvironment environment = kolo::vault::testing::vaultEnvironment(stub, true);
    for (const char* name : {"KOLO_VAULT_BASE_URL", "KOLO_VAULT_CA_FILE", "KOLO_VAULT_TEST_ROLE"})
      qputenv(name, environment.value(name).toUtf8());
    QFile::remove(kolo::vault::testing::driverDeviceFile());
    QDir(vault->vaultFolder()).removeRecursively();
    QDir().mkpath(vault->vaultFolder());
    QFile token(QDir(vault->vaultFolder()).filePath("account.token"));
    ASSERT_TRUE(token.open(QIODevice::WriteOnly));
    token.write(VaultStub::kToken);
  }

  // Waits for the running action to end.
  void finish() {
    QSignalSpy changed(vault.get(), &SessionVaultWindow::changed);
    while (vault->busy()) ASSERT_TRUE(changed.wait(60000));
  }
  void act(const std::function<void()>& start) {
    start();
    EXPECT_TRUE(vault->busy());
    finish();
  }
  QStringList requestFiles() const {
    return QDir(vault->vaultFolder()).entryList({"request-*.json"}, QDir::Files | QDir::Hidden);
  }

  VaultStub stub;
  QTemporaryDir work;
  std::unique_ptr<SessionVaultWindow> vault =
      std::make_unique<SessionVaultWindow>(true, nullptr, QStringLiteral(KOLO_VAULT_DRIVER));
};

TEST_F(SessionVaultWindowTest, ActionsEndInTheStatusLineAndLeaveNoRequestFile) {
  QFile::remove(QDir(vault->vaultFolder()).filePath("account.token"));
  act([this] { vault->requestCode("dj@example.com"); });
  EXPECT_EQ(vault->status(), "Login code requested.");
  EXPECT_TRUE(requestFiles().isEmpty());

  act([this] { vault->signIn("dj@example.com", VaultStub::kCode); });
  EXPECT_EQ(vault->status(), "Account authenticated; private token saved.");
  EXPECT_TRUE(QFile::exists(QDir(vault->vaultFolder()).filePath("account.token")));

  act([this] { vault->refreshVenues(); });
  EXPECT_EQ(vault->status(), "3 assigned venues.");
  ASSERT_EQ(vault->venues().size(), 3);
  EXPECT_EQ(vault->venues()[1].toMap().value("name"), "Patio");

  stub.script = [](const VaultStub::Request&, VaultStub::Response& response) {
    response = {500, "{}"};
    return true;
  };
  act([this] { vault->refreshVenues(); });
  EXPECT_EQ(vault->status(), kRequestFailed);
  EXPECT_EQ(vault->venues().size(), 3);
  EXPECT_TRUE(requestFiles().isEmpty());
}

TEST_F(SessionVaultWindowTest, OneActionAtATimeAndAClosedWindowEndsIt) {
  stub.script = [](const VaultStub::Request&, VaultStub::Response& response) {
    response.stall = true;
    return true;
  };
  vault->refreshVenues();
  ASSERT_TRUE(vault->busy());
  QSignalSpy changed(vault.get(), &SessionVaultWindow::changed);
  vault->requestCode("dj@example.com");
  EXPECT_EQ(changed.count(), 0);
  while (stub.log.isEmpty() && vault->busy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(requestFiles().size(), 1);
  vault.reset();
  EXPECT_TRUE(QDir(SessionVaultWindow(true).vaultFolder()).entryList({"request-*.json"}, QDir::Files).isEmpty());
  EXPECT_EQ(stub.log.size(), 1);
}

TEST_F(SessionVaultWindowTest, DownloadsOnlyIntoALocalFolderUnderASafeName) {
  act([this] { vault->signIn("dj@example.com", VaultStub::kCode); });
  act([this] { vault->enroll(); });
  ASSERT_TRUE(vault->status().startsWith("Sonmill enrolled.")) << vault->status().toStdString();
  const QJsonObject device = kolo::vault::testing::readJsonFile(kolo::vault::testing::driverDeviceFile());
  const QByteArray archive = QByteArray("KOLO-VAULT-ARCHIVE-v1\n") + QByteArray::fromHex("00000001") + "a" +
                             QByteArray::fromHex("0000000000000001") + "z" + QByteArray(4, '\0');
  stub.seedSession("s_1-A", archive, kolo::vault::testing::unb64(device.value("boxKey").toString()));
  act([this] { vault->refresh(); });
  EXPECT_EQ(vault->status(), "1 sessions available.");
  EXPECT_EQ(vault->sessions().value(0).toMap().value("id"), "s_1-A");

  const qsizetype sent = stub.log.size();
  const QUrl folder = QUrl::fromLocalFile(work.path());
  for (const QString& id : {QString("../x"), QString("a/b"), QString(".."), QString(""), QString("s 1"), QString(129, 'a')}) {
    vault->download(id, folder);
    EXPECT_FALSE(vault->busy()) << id.toStdString();
  }
  vault->download("s_1-A", QUrl("https://example.com/folder"));
  EXPECT_FALSE(vault->busy());
  EXPECT_EQ(stub.log.size(), sent);
  EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});

  act([&] { vault->download("s_1-A", folder); });
  EXPECT_EQ(vault->status(), "Session decrypted and downloaded without overwriting existing files.");
  EXPECT_TRUE(QFile::exists(work.filePath("Kolo Session s_1-A.kolo/a")));
  act([&] { vault->download("s_1-A", folder); });
  EXPECT_EQ(vault->status(), "Download destination exists");
  EXPECT_TRUE(requestFiles().isEmpty());
}

TEST_F(SessionVaultWindowTest, AProgramThatCannotStartIsReported) {
  SessionVaultWindow missing(false, nullptr, work.filePath("no-such-program"));
  QSignalSpy changed(&missing, &SessionVaultWindow::changed);
  missing.refreshVenues();
  if (missing.busy()) {
    ASSERT_TRUE(changed.wait(10000));
  }
  EXPECT_EQ(missing.status(), "Unable to start the session transfer.");
  EXPECT_FALSE(missing.busy());
  EXPECT_TRUE(QDir(missing.vaultFolder()).entryList({"request-*.json"}, QDir::Files).isEmpty());
}

TEST_F(SessionVaultWindowTest, WindowShowsTheDownloadPartsOnlyOnTheDownloadDevice) {
  QStringList warnings;
  static QStringList* sink = nullptr;
  sink = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) sink->append(text);
  });
  for (const bool sonmill : {false, true}) {
    SCOPED_TRACE(sonmill);
    SessionVaultWindow role(sonmill, nullptr, QStringLiteral(KOLO_VAULT_DRIVER));
    QQmlApplicationEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    engine.setInitialProperties({{"vault", QVariant::fromValue<QObject*>(&role)}});
    engine.load(QUrl("qrc:/qt/qml/KoloQtQuick/qml/vault/SessionVault.qml"));
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), sonmill ? "Sonmill \u2014 Encrypted Sessions" : "Kolo \u2014 Encrypted Session Upload");
    EXPECT_EQ(window->findChild<QObject*>("vaultSessionList")->property("visible").toBool(), sonmill);
    EXPECT_EQ(window->findChild<QObject*>("vaultStatus")->property("text").toString(), role.status());
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(SessionVaultWindowTest, UiReportWritesTheImageAndTheState) {
  for (const bool sonmill : {false, true}) {
    SCOPED_TRACE(sonmill);
    const QString report = work.filePath(sonmill ? "sonmill-report" : "karaoke-report");
    const auto run = kolo::vault::testing::runDriver(stub, {"--session-vault-window", "--vault-ui-report", report}, sonmill);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(QFile::exists(report + ".png"));
    EXPECT_EQ(kolo::vault::testing::readJsonFile(report), (QJsonObject{{"busy", false}, {"rendered", true}}));
  }
  EXPECT_EQ(kolo::vault::testing::runDriver(stub, {"--session-vault-window", "--other"}, false).exitCode, 2);
}

}  // namespace
}  // namespace kolo::qtquick
