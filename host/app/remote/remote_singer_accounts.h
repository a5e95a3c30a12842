// The account routes of the singer web page as pure decisions: what a
// request says about its singer, and the reply for each outcome. The
// operator state supplies the lookups and does the writes.
#pragma once

#include "singer_store/remote_singer_store.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace kolo::qtquick {

// "singer" when a string, else "name" when a string; cleaned to 160.
QString remoteSingerNameField(const QJsonObject& body);
// "code" when a string (a number counts as absent); cleaned to 6.
QString remoteSingerCodeField(const QJsonObject& body);
// The member when it is a string, else the fallback member when that is; cleaned to 6.
QString remoteSingerCodeMember(const QJsonObject& body, const QString& key, const QString& fallbackKey = {});
QJsonObject remoteSingerScopeObject(const KoloRemoteSingerScope& scope);

struct RemoteSingerCredentials {
  using NameTest = std::function<bool(const QString& name)>;
  using CodeTest = std::function<bool(const QString& name, const QString& code)>;

  QString name;
  QString code;
  bool nameTaken = false;
  bool codeConfigured = false;
  bool codeMatches = false;

  // The tests are asked only for a taken name.
  static RemoteSingerCredentials fromName(const QString& name, const NameTest& taken, const NameTest& configured);
  static RemoteSingerCredentials fromBody(const QJsonObject& body, const NameTest& taken, const NameTest& configured,
                                          const CodeTest& codeTest);
};

QJsonObject remoteSingerCheckReply(const RemoteSingerCredentials& credentials, const QJsonObject& scope, int& status);

// The first failed check of a claim, in the order name, code, confirmation,
// taken; nothing when the account may be created.
std::optional<QJsonObject> remoteSingerClaimRefusal(const RemoteSingerCredentials& credentials,
                                                    const QString& confirmation, int& status);
QJsonObject remoteSingerClaimReply(bool saved, const QString& name, const QJsonObject& scope, int& status);

QJsonObject remoteSingerLoginReply(const RemoteSingerCredentials& credentials, const QJsonObject& scope, int& status);

// The current code is checked before the new one is looked at.
std::optional<QJsonObject> remoteSingerCodeChangeRefusal(const RemoteSingerCredentials& credentials,
                                                         const QString& newCode, const QString& confirmation,
                                                         int& status);
QJsonObject remoteSingerCodeChangeReply(bool updated, const QString& name, const QJsonObject& scope, int& status);

}  // namespace kolo::qtquick
