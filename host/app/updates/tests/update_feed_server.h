// An HTTPS update feed on 127.0.0.1 for tests: a certificate made at start
// with openssl for IP 127.0.0.1, fixed answers per path, and a record of the
// requests it saw.
#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <memory>

namespace kolo::update_tests {

struct FeedAnswer {
  int status = 200;
  QByteArray body;
  QByteArray headers;  // extra header lines, each ending in "\r\n"
  bool stall = false;  // accept the request and never answer
};

class UpdateFeedServer : public QObject {
 public:
  UpdateFeedServer() {
    const QString cert = dir_.filePath("cert.pem");
    const QString key = dir_.filePath("key.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    ready_ = openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate::fromPath(cert).value(0));
    tls.setPrivateKey(QSslKey(readAll(key), QSsl::Rsa));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(tls);
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
    ready_ = ready_ && server_.listen(QHostAddress::LocalHost, 0);
  }

  bool ready() const { return ready_; }
  QString caFile() const { return dir_.filePath("cert.pem"); }
  QString url(const QString& path) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path); }
  void answer(const QString& path, FeedAnswer answer) { answers_.insert(path, std::move(answer)); }

  QList<QByteArray> requestHeads;

 private:
  static QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  void serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      const QByteArray head = buffer->left(end);
      buffer->clear();
      requestHeads.append(head);
      const QByteArray path = head.split(' ').value(1);
      const FeedAnswer answer = answers_.value(QString::fromLatin1(path), FeedAnswer{404, "missing", {}, false});
      if (answer.stall) return;
      QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\nContent-Length: " +
                         QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n" + answer.headers + "\r\n";
      socket->write(reply + answer.body);
      socket->disconnectFromHost();
    });
  }

  QTemporaryDir dir_;
  QSslServer server_;
  QHash<QString, FeedAnswer> answers_;
  bool ready_ = false;
};

}  // namespace kolo::update_tests
