#include "remote/remote_singer_accounts.h"

#include "remote/remote_reply.h"
#include "singer_store/remote_singer_text.h"

namespace kolo::qtquick {
namespace {

constexpr int kNameLimit = 160;
constexpr int kCodeLimit = 6;

QString stringMember(const QJsonObject& body, const QString& key, const QString& fallbackKey) {
  const QJsonValue value = body.value(key);
  if (value.isString()) return value.toString();
  if (!fallbackKey.isEmpty() && body.value(fallbackKey).isString()) return body.value(fallbackKey).toString();
  return {};
}

QString takenMessage(bool codeConfigured) {
  return codeConfigured
             ? QStringLiteral("That singer name is already taken")
             : QStringLiteral("That singer is already in the DJ list. Ask the DJ to set your 6 digit code.");
}

QJsonObject refusal(int code, const QString& message, int& status) {
  status = code;
  return remoteErrorJson(message);
}

QJsonObject okReply(const QString& message, const QString& name, const QJsonObject& scope) {
  return {{QStringLiteral("status"), QStringLiteral("ok")},
          {QStringLiteral("message"), message},
          {QStringLiteral("singer"), name},
          {QStringLiteral("scope"), scope}};
}

}  // namespace

QString remoteSingerNameField(const QJsonObject& body) {
  return cleanRemoteText(stringMember(body, QStringLiteral("singer"), QStringLiteral("name")), kNameLimit);
}

QString remoteSingerCodeField(const QJsonObject& body) { return remoteSingerCodeMember(body, QStringLiteral("code")); }

QString remoteSingerCodeMember(const QJsonObject& body, const QString& key, const QString& fallbackKey) {
  return cleanRemoteText(stringMember(body, key, fallbackKey), kCodeLimit);
}

QJsonObject remoteSingerScopeObject(const KoloRemoteSingerScope& scope) {
  return {{QStringLiteral("profileId"), scope.profileId},
          {QStringLiteral("profileName"), scope.profileName},
          {QStringLiteral("venueId"), scope.venueId},
          {QStringLiteral("venueName"), scope.venueName}};
}

RemoteSingerCredentials RemoteSingerCredentials::fromName(const QString& name, const NameTest& taken,
                                                          const NameTest& configured) {
  RemoteSingerCredentials credentials;
  credentials.name = cleanRemoteText(name, kNameLimit);
  credentials.nameTaken = taken(credentials.name);
  credentials.codeConfigured = credentials.nameTaken && configured(credentials.name);
  return credentials;
}

RemoteSingerCredentials RemoteSingerCredentials::fromBody(const QJsonObject& body, const NameTest& taken,
                                                          const NameTest& configured, const CodeTest& codeTest) {
  RemoteSingerCredentials credentials;
  credentials.name = remoteSingerNameField(body);
  credentials.nameTaken = taken(credentials.name);
  credentials.codeConfigured = credentials.nameTaken && configured(credentials.name);
  credentials.code = remoteSingerCodeField(body);
  credentials.codeMatches = credentials.nameTaken && codeTest(credentials.name, credentials.code);
  return credentials;
}

QJsonObject remoteSingerCheckReply(const RemoteSingerCredentials& credentials, const QJsonObject& scope, int& status) {
  if (credentials.name.isEmpty()) return refusal(400, QStringLiteral("Enter a singer name"), status);
  status = 200;
  const QString message =
      credentials.nameTaken ? takenMessage(credentials.codeConfigured) : QStringLiteral("That singer name is available");
  return {{QStringLiteral("status"), QStringLiteral("ok")},
          {QStringLiteral("available"), !credentials.nameTaken},
          {QStringLiteral("codeConfigured"), credentials.codeConfigured},
          {QStringLiteral("name"), credentials.name},
          {QStringLiteral("message"), message},
          {QStringLiteral("scope"), scope}};
}

std::optional<QJsonObject> remoteSingerClaimRefusal(const RemoteSingerCredentials& credentials,
                                                    const QString& confirmation, int& status) {
  if (credentials.name.isEmpty()) return refusal(400, QStringLiteral("Enter a singer name"), status);
  if (!isSingerCode(credentials.code)) return refusal(400, QStringLiteral("Use a 6 digit code"), status);
  if (confirmation != credentials.code) {
    return refusal(400, QStringLiteral("The confirmation code does not match"), status);
  }
  if (!credentials.nameTaken) return std::nullopt;
  status = 409;
  return QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                     {QStringLiteral("available"), false},
                     {QStringLiteral("codeConfigured"), credentials.codeConfigured},
                     {QStringLiteral("message"), takenMessage(credentials.codeConfigured)}};
}

QJsonObject remoteSingerClaimReply(bool saved, const QString& name, const QJsonObject& scope, int& status) {
  if (!saved) return refusal(500, QStringLiteral("Could not save singer login"), status);
  status = 201;
  return okReply(QStringLiteral("Singer login created"), name, scope);
}

QJsonObject remoteSingerLoginReply(const RemoteSingerCredentials& credentials, const QJsonObject& scope, int& status) {
  if (credentials.name.isEmpty() || credentials.code.isEmpty()) {
    return refusal(400, QStringLiteral("Enter your singer name and 6 digit code"), status);
  }
  if (credentials.nameTaken && !credentials.codeConfigured) {
    return refusal(403, QStringLiteral("Your singer code is not set yet. Ask the DJ to set your 6 digit code."),
                   status);
  }
  if (credentials.nameTaken && credentials.codeMatches) {
    status = 200;
    return okReply(QStringLiteral("Logged in"), credentials.name, scope);
  }
  return refusal(403, QStringLiteral("Singer name or code is not correct. Ask the DJ to reset it."), status);
}

std::optional<QJsonObject> remoteSingerCodeChangeRefusal(const RemoteSingerCredentials& credentials,
                                                         const QString& newCode, const QString& confirmation,
                                                         int& status) {
  if (credentials.name.isEmpty() || !credentials.codeMatches) {
    return refusal(403, QStringLiteral("Current singer PIN is not correct"), status);
  }
  if (!isSingerCode(newCode) || confirmation != newCode) {
    return refusal(400, QStringLiteral("Enter the same 6 digit PIN twice"), status);
  }
  return std::nullopt;
}

QJsonObject remoteSingerCodeChangeReply(bool updated, const QString& name, const QJsonObject& scope, int& status) {
  if (!updated) return refusal(500, QStringLiteral("Could not update singer PIN"), status);
  status = 200;
  return okReply(QStringLiteral("Singer PIN changed"), name, scope);
}

}  // namespace kolo::qtquick
