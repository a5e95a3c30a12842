#include "vault/vault_actions.h"

#include <sys/stat.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include "vault/vault_archive.h"
#include "vault/vault_client.h"
#include "vault/vault_error.h"
#include "vault/vault_files.h"
#include "vault/vault_identity.h"
#include "vault/vault_stream.h"
#include "vault_archive/vault_archive_format.h"

namespace kolo::vault {
namespace {

constexpr qint64 kMaxRequestBytes = 65536;
constexpr qint64 kMaxRecipientBytes = 16384;
constexpr qsizetype kMinCipherBytes = crypto_secretstream_xchacha20poly1305_ABYTES + 1;
constexpr qsizetype kMaxCipherBytes = kVaultChunkBytes + crypto_secretstream_xchacha20poly1305_ABYTES;

QString text(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).toString(); }

QByteArray indented(const QJsonObject& reply) { return QJsonDocument(reply).toJson(QJsonDocument::Indented).trimmed(); }

bool isSessionDate(const QString& date) {
  const QDate parsed = QDate::fromString(date, Qt::ISODate);
  return parsed.isValid() && parsed.toString(Qt::ISODate) == date;
}

bool validVenueAndDate(const QString& venueId, const QString& date) { return venueId.size() == 32 && isSessionDate(date); }

void requireSonmill(bool sonmill, const char* message) {
  if (!sonmill) failVault(QString::fromLatin1(message));
}

QByteArray signIn(VaultClient& client) {
  const QString email = text(client.request(), "email");
  const QString code = text(client.request(), "code");
  if (code.isEmpty()) {
    client.post({{"route", "auth/magic-link"}, {"email", email}}, false, false);
    return "Login code requested.";
  }
  const QJsonValue token = client.post({{"route", "auth/verify"}, {"email", email}, {"code", code}}, false, false).value("token");
  if (!token.isString() || token.toString().isEmpty()) failVault(QStringLiteral("Login response missing token"));
  writePrivateFile(text(client.request(), "tokenFile"), token.toString().toUtf8(), true);
  return "Account authenticated; private token saved.";
}

QByteArray enroll(VaultClient& client) {
  const QJsonObject device = loadDeviceIdentity(true);
  client.setDevice(device);
  client.post({{"action", "register"}, {"boxKey", device.value("boxKey")}, {"signKey", device.value("signKey")}}, true, true);
  const QByteArray recipient = recipientFileBytes(device);
  const QString path = text(client.request(), "recipientFile");
  if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
    if (readBoundedFile(path, kMaxRecipientBytes) != recipient)
      failVault(QStringLiteral("Recipient destination exists with different data"));
  } else {
    writePrivateFile(path, recipient, false);
  }
  return "Sonmill enrolled. Transfer the public recipient file to Kolo through a trusted channel; retain this Mac's key.";
}

QByteArray deviceAction(VaultClient& client, const char* action) {
  client.setDevice(loadDeviceIdentity(false));
  return indented(client.post({{"action", action}}, true, true));
}

void sendChunks(VaultClient& client, QTemporaryFile& archive, VaultPushStream& stream, const VaultSessionFacts& session) {
  for (qint64 index = 0; index < session.chunks; ++index) {
    const QByteArray plain = archive.read(kVaultChunkBytes);
    if (plain.isEmpty()) failVault(QStringLiteral("Archive write failed"));
    const QByteArray cipher = stream.push(plain, vaultChunkData(session, index), index == session.chunks - 1);
    client.post({{"action", "chunk"}, {"sessionId", session.sessionId}, {"index", index}, {"payload", encodeVaultBytes(cipher)}},
                false, true);
  }
  client.post({{"action", "complete"}, {"sessionId", session.sessionId}}, false, true);
}

QByteArray upload(VaultClient& client) {
  const VaultRecipient recipient = readPinnedRecipient(text(client.request(), "recipientFile"));
  client.setDevice({{"id", recipient.deviceId}});
  VaultSessionFacts session{{}, text(client.request(), "kind"), text(client.request(), "venueId"),
                            text(client.request(), "sessionDate"), 0};
  if (!validVenueAndDate(session.venueId, session.sessionDate))
    failVault(QStringLiteral("A registered venue ID and YYYY-MM-DD session date are required"));
  QTemporaryFile archive(QDir(QDir::tempPath()).filePath(QStringLiteral("kolo-vault-upload-XXXXXX")));
  writeVaultArchive(text(client.request(), "source"), archive, session.kind);
  const qint64 bytes = archive.size();
  session.chunks = vaultChunkCount(bytes);
  VaultPushStream stream(recipient.boxKey);
  const QJsonObject created = client.post({{"action", "create"},
                                           {"venueId", session.venueId},
                                           {"sessionDate", session.sessionDate},
                                           {"bytes", bytes},
                                           {"chunks", session.chunks},
                                           {"kind", session.kind},
                                           {"wrappedKey", encodeVaultBytes(stream.wrappedKey())},
                                           {"header", encodeVaultBytes(stream.header())}},
                                          false, true);
  session.sessionId = created.value("sessionId").toString();
  try {
    sendChunks(client, archive, stream, session);
  } catch (const VaultError&) {
    // The service drops the half-sent session; if even that fails, say so.
    client.post({{"action", "abort"}, {"sessionId", session.sessionId}}, false, true);
    throw;
  }
  return "Encrypted session uploaded: " + session.sessionId.toUtf8();
}

// The members every reply of one download must repeat unchanged.
bool sameSession(const QJsonObject& first, const QJsonObject& reply) {
  for (const char* key : {"chunks", "bytes", "kind", "venueId", "sessionDate"})
    if (first.value(key) != reply.value(key)) return false;
  return decodeVaultBytes(text(reply, "header"), kStreamHeaderBytes) ==
             decodeVaultBytes(text(first, "header"), kStreamHeaderBytes) &&
         decodeVaultBytes(text(reply, "wrappedKey"), kWrappedKeyBytes) ==
             decodeVaultBytes(text(first, "wrappedKey"), kWrappedKeyBytes);
}

QByteArray download(VaultClient& client) {
  const QJsonObject device = loadDeviceIdentity(false);
  client.setDevice(device);
  const QString sessionId = text(client.request(), "sessionId");
  const auto fetch = [&](qint64 index) {
    return client.post({{"action", "download"}, {"sessionId", sessionId}, {"index", index}}, true, true);
  };
  const QJsonObject first = fetch(0);
  const qint64 bytes = first.value("bytes").toInteger(-1);
  VaultSessionFacts session{sessionId, text(first, "kind"), text(first, "venueId"), text(first, "sessionDate"),
                            first.value("chunks").toInteger(-1)};
  if (bytes < 1 || bytes > static_cast<qint64>(kMaxArchiveBytes) || session.chunks != vaultChunkCount(bytes))
    failVault(QStringLiteral("Invalid session bounds"));
  if (!validVenueAndDate(session.venueId, session.sessionDate)) failVault(QStringLiteral("Invalid venue/session date"));
  if (session.kind != QStringLiteral("history") && session.kind != QStringLiteral("recording"))
    failVault(QStringLiteral("Unknown session kind"));
  const QByteArray wrappedKey = decodeVaultBytes(text(first, "wrappedKey"), kWrappedKeyBytes);
  const QByteArray header = decodeVaultBytes(text(first, "header"), kStreamHeaderBytes);
  const QByteArray boxKey = decodeVaultBytes(text(device, "boxKey"), crypto_box_PUBLICKEYBYTES);
  SecretBytes boxSecret(decodeVaultBytes(text(device, "boxSecret"), crypto_box_SECRETKEYBYTES));
  VaultPullStream stream(wrappedKey, header, boxKey, boxSecret);
  QTemporaryFile archive(QDir(QDir::tempPath()).filePath(QStringLiteral("kolo-vault-download-XXXXXX")));
  if (!archive.open()) failVault(QStringLiteral("Cannot stage download"));
  SecretBytes plain(kMaxCipherBytes);
  for (qint64 index = 0; index < session.chunks; ++index) {
    const QJsonObject reply = index == 0 ? first : fetch(index);
    if (!sameSession(first, reply)) failVault(QStringLiteral("Session changed during download"));
    const QByteArray cipher = decodeVaultBytes(text(reply, "payload"), -1);
    if (cipher.size() < kMinCipherBytes || cipher.size() > kMaxCipherBytes) failVault(QStringLiteral("Invalid ciphertext bounds"));
    const qint64 length = stream.pull(cipher, vaultChunkData(session, index), index == session.chunks - 1, plain);
    if (archive.write(plain.bytes().constData(), length) != length || archive.size() > bytes)
      failVault(QStringLiteral("Download write failed"));
    plain.wipe();
  }
  if (!archive.flush() || archive.size() != bytes) failVault(QStringLiteral("Session truncated"));
  readVaultArchive(archive, text(client.request(), "destination"));
  return "Session decrypted and downloaded without overwriting existing files.";
}

QJsonObject readRequest(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && (S_ISLNK(info.st_mode) || (info.st_mode & 066) != 0))
    failVault(QStringLiteral("Request file must be private (chmod 600)"));
  return QJsonDocument::fromJson(readBoundedFile(path, kMaxRequestBytes)).object();
}

}  // namespace

QByteArray runVaultRequestFile(const QString& requestPath, bool sonmill) {
  if (sodium_init() < 0) failVault(QStringLiteral("Cryptography unavailable"));
  VaultClient client(readRequest(requestPath));
  const QString action = text(client.request(), "action");
  if (action == QStringLiteral("sign-in")) return signIn(client);
  if (action == QStringLiteral("venues")) return indented(client.post({{"action", "venues"}}, false, true));
  if (action == QStringLiteral("register")) {
    requireSonmill(sonmill, "Only Sonmill can enroll a download device");
    return enroll(client);
  }
  if (action == QStringLiteral("list") || action == QStringLiteral("revoke")) {
    requireSonmill(sonmill, "Only Sonmill can access downloads");
    return deviceAction(client, action == QStringLiteral("list") ? "list" : "revoke");
  }
  if (action == QStringLiteral("upload")) return upload(client);
  if (action == QStringLiteral("download")) {
    requireSonmill(sonmill, "Only Sonmill can decrypt sessions");
    return download(client);
  }
  failVault(QStringLiteral("Unknown vault action"));
}

}  // namespace kolo::vault
