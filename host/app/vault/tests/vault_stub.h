#pragma once
// A loopback fake of the vault service for the tests: HTTPS on 127.0.0.1
// with a certificate made at start, HTTP/1.1 only. It checks tokens,
// signatures, times, nonces and device ids as the real service must, keeps
// uploaded chunks, and serves sessions it encrypted itself.
#include <sodium.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <map>

namespace kolo::vault::testing {

inline QByteArray b64(const QByteArray& bytes) {
  return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}
inline QByteArray unb64(const QString& text) {
  return QByteArray::fromBase64(text.toLatin1(), QByteArray::Base64UrlEncoding);
}
inline QByteArray sha256(const QByteArray& bytes) {
  QByteArray digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()), reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long long>(bytes.size()));
  return digest;
}
inline const unsigned char* u(const QByteArray& bytes) { return reinterpret_cast<const unsigned char*>(bytes.constData()); }
inline unsigned char* u(QByteArray& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

inline QByteArray aad(const QString& id, const QJsonObject& meta, qint64 index) {
  return QStringLiteral("%1:%2:%3:%4:%5:%6")
      .arg(id, meta.value("kind").toString(), meta.value("venueId").toString(), meta.value("sessionDate").toString())
      .arg(index)
      .arg(meta.value("chunks").toInteger())
      .toUtf8();
}

// Parses an archive into path → bytes; empty on any fault.
inline std::map<QString, QByteArray> parseArchive(const QByteArray& archive) {
  std::map<QString, QByteArray> files;
  if (!archive.startsWith("KOLO-VAULT-ARCHIVE-v1\n")) return {};
  qsizetype at = 22;
  while (at + 4 <= archive.size()) {
    const quint32 length = qFromBigEndian<quint32>(archive.constData() + at);
    at += 4;
    if (length == 0) return at == archive.size() ? files : std::map<QString, QByteArray>{};
    const QString path = QString::fromUtf8(archive.mid(at, length));
    at += length;
    const qint64 size = qFromBigEndian<qint64>(archive.constData() + at);
    at += 8;
    files[path] = archive.mid(at, size);
    at += size;
  }
  return {};
}

class VaultStub {
 public:
  struct Response {
    int status = 200;
    QByteArray body = "{}";
    bool stall = false;
  };
  struct Request {
    QString path;
    QJsonObject body;
    QByteArray bytes;
    QHash<QByteArray, QByteArray> headers;
  };
  // Runs before the stub's own handling; true when it answered.
  std::function<bool(const Request&, Response&)> script;
  QList<Request> log;
  QJsonObject registered;  // deviceId → {boxKey, signKey}
  QHash<QString, QJsonObject> sessions;
  QHash<QString, QList<QByteArray>> payloads;
  QSet<QString> completed, aborted;
  static constexpr char kToken[] = "tok-1";
  static constexpr char kCode[] = "123456";

  VaultStub() {
    if (sodium_init() < 0) return;
    const QString key = dir_.filePath("key.pem"), cert = dir_.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "1", "-keyout", key, "-out",
                              cert});
    openssl.waitForFinished(30000);
    QFile keyFile(key), certFile(cert);
    keyFile.open(QIODevice::ReadOnly);
    certFile.open(QIODevice::ReadOnly);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls.setAllowedNextProtocols({QByteArray(QSslConfiguration::NextProtocolHttp1_1)});
    server_.setSslConfiguration(tls);
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
    caFile_ = cert;
  }
  bool listening() const { return server_.isListening(); }
  QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1/").arg(server_.serverPort()); }
  const QString& caFile() const { return caFile_; }
  QList<Request> requests(const QString& action) const {
    QList<Request> found;
    for (const Request& request : log)
      if (request.body.value("action").toString() == action) found.append(request);
    return found;
  }

  // A session this stub encrypts itself for a registered device's box key.
  void seedSession(const QString& id, const QByteArray& archive, const QByteArray& boxKey, const QString& kind = "history",
                   const QString& venueId = QString(32, 'v'), const QString& date = "2026-12-17",
                   qint64 chunkBytes = 1048576, bool finalTag = true) {
    QByteArray key(crypto_secretstream_xchacha20poly1305_KEYBYTES, '\0');
    crypto_secretstream_xchacha20poly1305_keygen(u(key));
    QByteArray wrapped(crypto_box_SEALBYTES + key.size(), '\0');
    crypto_box_seal(u(wrapped), u(key), key.size(), u(boxKey));
    QByteArray header(crypto_secretstream_xchacha20poly1305_HEADERBYTES, '\0');
    crypto_secretstream_xchacha20poly1305_state state;
    crypto_secretstream_xchacha20poly1305_init_push(&state, u(header), u(key));
    const qint64 chunks = (archive.size() + chunkBytes - 1) / chunkBytes;
    QJsonObject meta{{"bytes", archive.size()}, {"chunks", chunks}, {"kind", kind}, {"venueId", venueId},
                     {"sessionDate", date}, {"wrappedKey", QString::fromLatin1(b64(wrapped))},
                     {"header", QString::fromLatin1(b64(header))}};
    QList<QByteArray> cipherChunks;
    for (qint64 i = 0; i < chunks; ++i) {
      const QByteArray plain = archive.mid(i * chunkBytes, chunkBytes);
      QByteArray cipher(plain.size() + crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
      const QByteArray data = aad(id, meta, i);
      crypto_secretstream_xchacha20poly1305_push(
          &state, u(cipher), nullptr, u(plain), plain.size(), u(data), data.size(),
          i == chunks - 1 && finalTag ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
      cipherChunks.append(cipher);
    }
    sessions[id] = meta;
    payloads[id] = cipherChunks;
  }

  // Opens an uploaded session with the device's secret box key.
  QByteArray decryptUpload(const QString& id, const QJsonObject& device) {
    const QJsonObject meta = sessions.value(id);
    QByteArray key(crypto_secretstream_xchacha20poly1305_KEYBYTES, '\0');
    const QByteArray wrapped = unb64(meta.value("wrappedKey").toString());
    if (crypto_box_seal_open(u(key), u(wrapped), wrapped.size(), u(unb64(device.value("boxKey").toString())),
                             u(unb64(device.value("boxSecret").toString()))) != 0)
      return {};
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, u(unb64(meta.value("header").toString())), u(key)) != 0) return {};
    QByteArray archive;
    const QList<QByteArray>& chunks = payloads.value(id);
    for (qsizetype i = 0; i < chunks.size(); ++i) {
      QByteArray plain(chunks[i].size(), '\0');
      unsigned long long length = 0;
      unsigned char tag = 0;
      const QByteArray data = aad(id, meta, i);
      if (crypto_secretstream_xchacha20poly1305_pull(&state, u(plain), &length, &tag, u(chunks[i]), chunks[i].size(), u(data),
                                                     data.size()) != 0 ||
          tag != (i == chunks.size() - 1 ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                         : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE))
        return {};
      archive += plain.left(static_cast<qsizetype>(length));
    }
    return archive;
  }

 private:
  void accept() {
    while (server_.hasPendingConnections()) {
      auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection());
      auto buffer = std::make_shared<QByteArray>();
      auto headerEnd = std::make_shared<qsizetype>(-1);  // found once, not rescanned per read
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, buffer, headerEnd] {
        const qsizetype scanned = buffer->size();
        *buffer += socket->readAll();
        if (*headerEnd < 0) *headerEnd = buffer->indexOf("\r\n\r\n", std::max<qsizetype>(0, scanned - 3));
        const qsizetype end = *headerEnd;
        if (end < 0) return;
        Request request;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        request.path = QString::fromLatin1(lines.value(0).split(' ').value(1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
          const qsizetype colon = lines[i].indexOf(':');
          if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer->size() < end + 4 + length) return;
        request.bytes = buffer->mid(end + 4, length);
        request.body = QJsonDocument::fromJson(request.bytes).object();
        buffer->clear();
        *headerEnd = -1;
        log.append(request);
        Response response;
        if (!(script && script(request, response))) response = handle(request);
        if (response.stall) return;
        const QByteArray reason = response.status == 302 ? "Found" : "Status";
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " " + reason +
                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(response.body.size()) + "\r\n";
        if (response.status == 302) head += "Location: " + baseUrl().toLatin1() + "elsewhere\r\n";
        // Kept alive, as a real service would.
        socket->write(head + "\r\n" + response.body);
      });
    }
  }

  bool verified(const Request& request, const QByteArray& signKey) {
    const QByteArray time = request.headers.value("x-kolo-time"), nonce = request.headers.value("x-kolo-nonce");
    if (qAbs(QDateTime::currentSecsSinceEpoch() - time.toLongLong()) > 300 || nonce.size() != 32 || nonces_.contains(nonce))
      return false;
    nonces_.insert(nonce);
    const QByteArray canonical = "kolo-vault-v1\n" + time + "\n" + nonce + "\n" + sha256(request.bytes).toHex();
    const QByteArray signature = unb64(QString::fromLatin1(request.headers.value("x-kolo-signature")));
    return signature.size() == crypto_sign_BYTES && signKey.size() == crypto_sign_PUBLICKEYBYTES &&
           crypto_sign_verify_detached(u(signature), u(canonical), canonical.size(), u(signKey)) == 0;
  }

  static Response reply(const QJsonObject& object) { return {200, QJsonDocument(object).toJson(QJsonDocument::Compact)}; }

  Response handle(const Request& request) {
    const QJsonObject& body = request.body;
    if (request.path == "/api/auth/magic-link") return reply({});
    if (request.path == "/api/auth/verify")
      return body.value("code").toString() == kCode ? reply({{"token", kToken}}) : Response{401, "{}"};
    if (request.path != "/vault/" || request.headers.value("authorization") != QByteArray("Bearer ") + kToken)
      return {401, "{}"};
    const QString action = body.value("action").toString();
    const QString deviceId = body.value("deviceId").toString();
    if (action == "venues")
      return reply({{"venues", QJsonArray{QJsonObject{{"id", QString(32, 'a')}, {"name", "Main Room"}},
                                          QJsonObject{{"id", QString(32, 'b')}, {"name", "Patio"}},
                                          QJsonObject{{"id", QString(32, 'c')}, {"name", "Lounge"}}}}});
    if (action == "register") {
      const QByteArray box = unb64(body.value("boxKey").toString()), sign = unb64(body.value("signKey").toString());
      if (sha256(box + sign).toHex() != deviceId.toLatin1() || !verified(request, sign)) return {401, "{}"};
      registered.insert(deviceId, QJsonObject{{"boxKey", body.value("boxKey")}, {"signKey", body.value("signKey")}});
      return reply({});
    }
    if (action == "list" || action == "revoke" || action == "download") {
      const QJsonObject device = registered.value(deviceId).toObject();
      if (device.isEmpty() || !verified(request, unb64(device.value("signKey").toString()))) return {401, "{}"};
      if (action == "list") {
        QJsonArray list;
        for (auto it = sessions.begin(); it != sessions.end(); ++it)
          list.append(QJsonObject{{"id", it.key()}, {"kind", it->value("kind")}, {"session_date", it->value("sessionDate")}});
        return reply({{"sessions", list}});
      }
      if (action == "revoke") return reply({{"revoked", deviceId}});
      const QString id = body.value("sessionId").toString();
      const qint64 index = body.value("index").toInteger(-1);
      if (!sessions.contains(id) || index < 0 || index >= payloads[id].size()) return {404, "{}"};
      QJsonObject answer = sessions[id];
      answer.insert("payload", QString::fromLatin1(b64(payloads[id][index])));
      return reply(answer);
    }
    if (action == "create") {
      const QString id = QStringLiteral("s%1").arg(sessions.size() + 1);
      QJsonObject meta = body;
      meta.remove("action");
      sessions[id] = meta;
      payloads[id] = {};
      return reply({{"sessionId", id}});
    }
    const QString id = body.value("sessionId").toString();
    if (!sessions.contains(id)) return {404, "{}"};
    if (action == "chunk") {
      if (body.value("index").toInteger() != payloads[id].size()) return {409, "{}"};
      payloads[id].append(unb64(body.value("payload").toString()));
      return reply({});
    }
    if (action == "complete") completed.insert(id);
    else if (action == "abort") aborted.insert(id);
    else return {400, "{}"};
    return reply({});
  }

  QTemporaryDir dir_;
  QSslServer server_;
  QString caFile_;
  QSet<QByteArray> nonces_;
};

}  // namespace kolo::vault::testing
