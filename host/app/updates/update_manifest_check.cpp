#include "updates/update_manifest_check.h"

#include <QFile>
#include <QSysInfo>

namespace kolo::qtquick {

kolo::json::Value readUpdateTrustedKeys() {
  QFile file(QStringLiteral(":/kolo/cmake/kolo-update-trust.json"));
  if (!file.open(QIODevice::ReadOnly)) return kolo::json::Value::object();
  const QByteArray bytes = file.readAll();
  auto trust = kolo::json::read_document(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (!trust || !trust.value->is_object()) return kolo::json::Value::object();
  const auto keys = trust.value->find("keys");
  return keys != trust.value->end() && keys->is_object() ? *keys : kolo::json::Value::object();
}

QString hostUpdateArchitecture() {
  return QString::fromStdString(update_feed::normalizeUpdateArchitecture(QSysInfo::currentCpuArchitecture().toStdString()));
}

QDateTime parseUpdateExpiry(const QString& text) { return QDateTime::fromString(text, Qt::ISODateWithMs); }

update_feed::UpdateManifestVerdict checkUpdateManifest(const QByteArray& body, const kolo::json::Value& trustedKeys,
                                                       const QString& channel, const QUrl& manifestUrl,
                                                       const QString& applicationVersion, const QDateTime& nowUtc) {
  update_feed::UpdateManifestContext context;
  context.checkedChannel = channel.toStdString();
  context.applicationVersion = applicationVersion.toStdString();
  context.hostArchitecture = hostUpdateArchitecture().toStdString();
  context.expiry = [&nowUtc](std::string_view text) {
    const QDateTime expiry = parseUpdateExpiry(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return update_feed::UpdateExpiry{expiry.isValid(), expiry.isValid() && expiry.toUTC() > nowUtc.toUTC()};
  };
  context.artifactAddress = [&manifestUrl](std::string_view text) {
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    update_feed::UpdateArtifactAddress address;
    address.valid = url.isValid();
    address.https = url.scheme() == QLatin1String("https");
    address.sameHost = url.host().compare(manifestUrl.host(), Qt::CaseInsensitive) == 0;
    address.samePort = url.port(443) == manifestUrl.port(443);
    address.noUserInfo = url.userInfo().isEmpty();
    // Decoded before the last component is taken, so "%2F" cannot smuggle a separator.
    address.decodedPath = url.path(QUrl::FullyDecoded).toStdString();
    return address;
  };
  return update_feed::acceptUpdateManifest(std::string_view(body.constData(), static_cast<size_t>(body.size())),
                                           trustedKeys, context);
}

}  // namespace kolo::qtquick
