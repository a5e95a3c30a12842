#pragma once
// Runs the vault test driver against a stub in this process: the event loop
// keeps turning while the child runs, so the stub can answer it.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "vault_stub.h"

namespace kolo::vault::testing {

struct VaultRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

inline QProcessEnvironment vaultEnvironment(const VaultStub& stub, bool sonmill) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KOLO_VAULT_BASE_URL", stub.baseUrl());
  environment.insert("KOLO_VAULT_CA_FILE", stub.caFile());
  environment.insert("KOLO_VAULT_TEST_ROLE", sonmill ? "sonmill" : "karaoke");
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

inline void startDriver(QProcess& process, const QStringList& arguments, const QProcessEnvironment& environment) {
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KOLO_VAULT_DRIVER), arguments);
}

inline VaultRun finishDriver(QProcess& process, int timeoutMs = 90000) {
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  if (process.state() != QProcess::NotRunning) loop.exec();
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

inline VaultRun runDriver(const VaultStub& stub, const QStringList& arguments, bool sonmill) {
  QProcess process;
  startDriver(process, arguments, vaultEnvironment(stub, sonmill));
  return finishDriver(process);
}

inline QString writeRequest(const QString& path, const QJsonObject& request) {
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
  return path;
}

// Where the driver keeps "vault-device.json": its bare executable's data folder.
inline QString driverDeviceFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vault_test_driver/vault-device.json";
}

inline QJsonObject readJsonFile(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace kolo::vault::testing
