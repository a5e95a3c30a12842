#include "vault/vault_client.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUuid>

#include <memory>

#include "vault/vault_error.h"
#include "vault/vault_files.h"

namespace kolo::vault {
namespace {

constexpr int kTransferTimeoutMs = 30000;
constexpr int kWatchdogMs = 35000;
constexpr qint64 kMaxReplyBytes = 1500000;

[[noreturn]] void failRequest() { failVault(QStringLiteral("Vault request failed (check account, connection and device)")); }

QByteArray signature(const QByteArray& canonical, const QJsonObject& device) {
  SecretBytes secret(decodeVaultBytes(device.value(QStringLiteral("signSecret")).toString(), crypto_sign_SECRETKEYBYTES));
  QByteArray signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(canonical.constData()),
                       static_cast<unsigned long long>(canonical.size()), secret.data());
  return signature;
}

}  // namespace

QUrl vaultBaseUrl() {
  QString text = qEnvironmentVariable("KOLO_VAULT_BASE_URL");
  if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty()) return {};
  return url;
}

QByteArray vaultCanonicalText(const QByteArray& seconds, const QByteArray& nonce, const QByteArray& body) {
  return QByteArrayLiteral("kolo-vault-v1\n") + seconds + '\n' + nonce + '\n' + sha256Hex(body).toLatin1();
}

VaultClient::VaultClient(QJsonObject request) : request_(std::move(request)) {}

QJsonObject VaultClient::post(QJsonObject body, bool sign, bool authorised) {
  if (!device_.isEmpty() && !body.contains(QStringLiteral("deviceId")))
    body.insert(QStringLiteral("deviceId"), device_.value(QStringLiteral("id")));
  const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
  const QUrl base = vaultBaseUrl();
  if (base.isEmpty()) failRequest();
  const QString path = authorised ? QStringLiteral("vault/")
                                  : QStringLiteral("api/") + body.value(QStringLiteral("route")).toString();
  QNetworkRequest request(base.resolved(QUrl(path)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(kTransferTimeoutMs);
  if (qEnvironmentVariableIsSet("KOLO_VAULT_CA_FILE")) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(qEnvironmentVariable("KOLO_VAULT_CA_FILE"), QSsl::Pem));
    request.setSslConfiguration(tls);
  }
  if (authorised) {
    const QByteArray token =
        readBoundedFile(request_.value(QStringLiteral("tokenFile")).toString(), 4096).trimmed();
    request.setRawHeader("Authorization", "Bearer " + token);
  }
  if (sign) {
    const QByteArray seconds = QByteArray::number(QDateTime::currentSecsSinceEpoch());
    const QByteArray nonce = QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray signed_ = signature(vaultCanonicalText(seconds, nonce, bytes), device_);
    request.setRawHeader("X-Kolo-Time", seconds);
    request.setRawHeader("X-Kolo-Nonce", nonce);
    request.setRawHeader("X-Kolo-Signature", encodeVaultBytes(signed_).toLatin1());
  }

  // A run never returns to the main loop, so what the network stack deleted
  // later during the last request would otherwise pile up, a chunk each.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::unique_ptr<QNetworkReply> owned(network_.post(request, bytes));
  QNetworkReply* reply = owned.get();
  bool tooLarge = false;
  QEventLoop loop;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, reply, &QNetworkReply::abort);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &tooLarge] {
    if (reply->bytesAvailable() > kMaxReplyBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  watchdog.start(kWatchdogMs);
  if (!reply->isFinished()) loop.exec();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299 || tooLarge) failRequest();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) failVault(QStringLiteral("Invalid vault response"));
  return document.object();
}

}  // namespace kolo::vault
