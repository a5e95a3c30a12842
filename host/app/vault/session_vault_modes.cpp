#include "vault/session_vault_modes.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

#include "identity/legacy_identity.h"
#include "vault/session_vault_window.h"
#include "vault/vault_actions.h"
#include "vault/vault_error.h"

namespace kolo::qtquick {
namespace {

void writeLine(FILE* stream, const QByteArray& line) {
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

constexpr char kWindowUrl[] = "qrc:/qt/qml/KoloQtQuick/qml/vault/SessionVault.qml";
constexpr int kReportDelayMs = 700;

void writeUiReport(QQmlApplicationEngine& engine, const SessionVaultWindow& vault, const QString& reportPath) {
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
  const bool rendered = window && window->grabWindow().save(reportPath + QStringLiteral(".png"));
  QFile report(reportPath);
  if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
    report.write(QJsonDocument(QJsonObject{{"busy", vault.busy()}, {"rendered", rendered}}).toJson(QJsonDocument::Indented));
  QCoreApplication::quit();
}

}  // namespace

SessionVaultModeResult runSessionVaultAction(const QStringList& arguments, bool sonmill) {
  if (arguments.size() < 2 || arguments.at(1) != QStringLiteral("--session-vault")) return {};
  try {
    if (arguments.size() != 3) kolo::vault::failVault(QStringLiteral("Usage: --session-vault private-request.json"));
    writeLine(stdout, kolo::vault::runVaultRequestFile(arguments.at(2), sonmill));
    return {true, 0};
  } catch (const kolo::vault::VaultError& error) {
    writeLine(stderr, error.message.toUtf8());
    return {true, 2};
  }
}

SessionVaultModeResult runSessionVaultWindow(const QStringList& arguments, bool sonmill) {
  if (arguments.size() < 2 || arguments.at(1) != QStringLiteral("--session-vault-window")) return {};
  const bool report = arguments.size() == 4 && arguments.at(2) == QStringLiteral("--vault-ui-report");
  if (arguments.size() != 2 && !report) return {true, 2};
  QQuickStyle::setStyle(QStringLiteral("Fusion"));
  QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
  QCoreApplication::setOrganizationDomain(organizationDomain());
  QCoreApplication::setApplicationName(sonmill ? QStringLiteral("Kolo Sonmill") : QStringLiteral("Kolo Karaoke"));

  SessionVaultWindow vault(sonmill);
  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.setInitialProperties({{QStringLiteral("vault"), QVariant::fromValue<QObject*>(&vault)}});
  engine.load(QUrl(QString::fromLatin1(kWindowUrl)));
  if (engine.rootObjects().isEmpty()) return {true, 1};
  if (report) {
    const QString reportPath = arguments.at(3);
    QTimer::singleShot(kReportDelayMs, &engine, [&engine, &vault, reportPath] { writeUiReport(engine, vault, reportPath); });
  }
  return {true, QCoreApplication::exec()};
}

}  // namespace kolo::qtquick
