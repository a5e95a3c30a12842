#include "vault/session_vault_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>

#include "vault/vault_client.h"

namespace kolo::qtquick {
namespace {

QVariantList objectsOf(const QByteArray& output, const QString& key) {
  QVariantList list;
  for (const QJsonValue& value : QJsonDocument::fromJson(output).object().value(key).toArray())
    if (value.isObject()) list.append(value.toObject().toVariantMap());
  return list;
}

}  // namespace

bool isSafeVaultSessionId(const QString& sessionId) {
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
  return safe.match(sessionId).hasMatch();
}

SessionVaultWindow::SessionVaultWindow(bool sonmill, QObject* parent, QString program)
    : QObject(parent),
      sonmill_(sonmill),
      program_(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program)),
      status_(QStringLiteral("Sign in with your Kolo account email to begin.")) {}

SessionVaultWindow::~SessionVaultWindow() {
  if (child_ && child_->state() != QProcess::NotRunning) {
    child_->disconnect(this);
    child_->terminate();
    if (!child_->waitForFinished(1000)) {
      child_->kill();
      child_->waitForFinished(1000);
    }
  }
}

QString SessionVaultWindow::serviceHost() const { return kolo::vault::vaultBaseUrl().host(); }

bool SessionVaultWindow::busy() const { return child_ && child_->state() != QProcess::NotRunning; }

QString SessionVaultWindow::vaultFolder() const {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("vault"));
}

void SessionVaultWindow::openWindow() {
  QProcess::startDetached(program_, {QStringLiteral("--session-vault-window")});
}

void SessionVaultWindow::requestCode(const QString& email) {
  startVaultAction({{"action", "sign-in"}, {"email", email}});
}

void SessionVaultWindow::signIn(const QString& email, const QString& code) {
  startVaultAction({{"action", "sign-in"}, {"email", email}, {"code", code}});
}

void SessionVaultWindow::enroll() {
  startVaultAction({{"action", "register"}, {"recipientFile", QDir(vaultFolder()).filePath(QStringLiteral("recipient.json"))}});
}

void SessionVaultWindow::refresh() { startVaultAction({{"action", "list"}}); }

void SessionVaultWindow::refreshVenues() { startVaultAction({{"action", "venues"}}); }

void SessionVaultWindow::download(const QString& sessionId, const QUrl& folder) {
  if (!folder.isLocalFile() || !isSafeVaultSessionId(sessionId)) return;
  const QString destination =
      QDir(folder.toLocalFile()).filePath(QStringLiteral("Kolo Session ") + sessionId + QStringLiteral(".kolo"));
  startVaultAction({{"action", "download"}, {"sessionId", sessionId}, {"destination", destination}});
}

void SessionVaultWindow::upload(const QUrl& source, const QUrl& recipient, const QString& kind, const QString& venueId,
                                const QString& sessionDate) {
  if (!source.isLocalFile() || !recipient.isLocalFile()) return;
  startVaultAction({{"action", "upload"},
                    {"venueId", venueId},
                    {"sessionDate", sessionDate},
                    {"source", source.toLocalFile()},
                    {"recipientFile", recipient.toLocalFile()},
                    {"kind", kind}});
}

void SessionVaultWindow::revealRecipient() { QDesktopServices::openUrl(QUrl::fromLocalFile(vaultFolder())); }

void SessionVaultWindow::startVaultAction(QJsonObject request) {
  if (busy()) return;
  currentAction_ = request.value(QStringLiteral("action")).toString();
  const QDir folder(vaultFolder());
  request.insert(QStringLiteral("tokenFile"), folder.filePath(QStringLiteral("account.token")));
  if (!QDir().mkpath(folder.path())) {
    setStatus(QStringLiteral("Cannot create private session storage."));
    return;
  }
  requestFile_ = std::make_unique<QTemporaryFile>(folder.filePath(QStringLiteral("request-XXXXXX.json")));
  const QByteArray bytes = QJsonDocument(request).toJson(QJsonDocument::Compact);
  if (!requestFile_->open() || !requestFile_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      requestFile_->write(bytes) != bytes.size() || !requestFile_->flush()) {
    requestFile_.reset();
    setStatus(QStringLiteral("Cannot prepare the private request."));
    return;
  }
  child_ = std::make_unique<QProcess>();
  connect(child_.get(), &QProcess::finished, this, &SessionVaultWindow::actionFinished);
  connect(child_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A crash also ends in finished(), which reports it.
    if (error == QProcess::FailedToStart) actionFailed();
  });
  child_->start(program_, {QStringLiteral("--session-vault"), requestFile_->fileName()});
  if (busy()) setStatus(QStringLiteral("Contacting ") + serviceHost() + QChar(0x2026));
}

void SessionVaultWindow::actionFinished(int exitCode, QProcess::ExitStatus exitStatus) {
  const QByteArray output = child_->readAllStandardOutput();
  if (exitCode != 0 || exitStatus != QProcess::NormalExit) {
    status_ = QString::fromUtf8(child_->readAllStandardError()).trimmed();
  } else if (currentAction_ == QStringLiteral("venues")) {
    venues_ = objectsOf(output, QStringLiteral("venues"));
    status_ = QStringLiteral("%1 assigned venues.").arg(venues_.size());
  } else if (currentAction_ == QStringLiteral("list")) {
    sessions_ = objectsOf(output, QStringLiteral("sessions"));
    status_ = QStringLiteral("%1 sessions available.").arg(sessions_.size());
  } else {
    status_ = QString::fromUtf8(output).trimmed();
  }
  requestFile_.reset();
  emit changed();
}

void SessionVaultWindow::actionFailed() {
  requestFile_.reset();
  setStatus(QStringLiteral("Unable to start the session transfer."));
}

void SessionVaultWindow::setStatus(const QString& status) {
  status_ = status;
  emit changed();
}

}  // namespace kolo::qtquick
