#pragma once
// One action run's link to the vault service: compact JSON POSTs, the bearer
// token, and Ed25519 request signatures by the device identity.
#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrl>

namespace kolo::vault {

// KOLO_VAULT_BASE_URL, ending in "/"; empty unless it is an https address.
QUrl vaultBaseUrl();

// The signed text: "kolo-vault-v1", the time, the nonce and the body's digest,
// joined by line feeds with none after the last.
QByteArray vaultCanonicalText(const QByteArray& seconds, const QByteArray& nonce, const QByteArray& body);

class VaultClient {
 public:
  explicit VaultClient(QJsonObject request);
  VaultClient(const VaultClient&) = delete;
  VaultClient& operator=(const VaultClient&) = delete;

  const QJsonObject& request() const { return request_; }
  void setDevice(QJsonObject device) { device_ = std::move(device); }

  // Blocks in a local event loop until the reply object arrives; throws VaultError.
  QJsonObject post(QJsonObject body, bool sign, bool authorised);

 private:
  QJsonObject request_;
  QJsonObject device_;
  QNetworkAccessManager network_;
};

}  // namespace kolo::vault
