// A one-shot HTTPS server on 127.0.0.1 with the test CA's certificate: it
// records each request and answers with a fixed status line.
#pragma once

#include <QFile>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

struct RecordedRequest {
  QByteArray head;  // request line and headers
  QByteArray body;
};

inline QByteArray fixtureBytes(const char* name) {
  QFile file(QStringLiteral(KOLO_TEST_DATA_DIR "/sync/%1").arg(QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the test CA trusted by every later request of this process.
inline void trustTestCertificateAuthority() {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificates(QSslCertificate::fromData(fixtureBytes("test_ca.pem")));
  QSslConfiguration::setDefaultConfiguration(configuration);
}

class LocalHttpsServer : public QObject {
 public:
  explicit LocalHttpsServer(QByteArray reply = "HTTP/1.1 200 OK") : reply_(std::move(reply)) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(fixtureBytes("test_server.pem")));
    configuration.setPrivateKey(QSslKey(fixtureBytes("test_server.key"), QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(configuration);
    server_.setHandshakeTimeout(5000);
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
          buffer->append(socket->readAll());
          const qsizetype end = buffer->indexOf("\r\n\r\n");
          if (end < 0) return;
          const QByteArray head = buffer->left(end);
          const qsizetype lengthAt = head.toLower().indexOf("content-length:");
          const qsizetype length =
              lengthAt < 0 ? 0 : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
          if (buffer->size() < end + 4 + length) return;
          requests.append({head, buffer->mid(end + 4, length)});
          socket->write(reply_ + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
          socket->disconnectFromHost();
        });
      }
    });
    server_.listen(QHostAddress::LocalHost, 0);
  }

  QString url(const QString& path = QStringLiteral("/api/performance/snapshots")) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  int connections() const { return connections_; }

  QList<RecordedRequest> requests;

 private:
  QSslServer server_;
  QByteArray reply_;
  int connections_ = 0;
};
