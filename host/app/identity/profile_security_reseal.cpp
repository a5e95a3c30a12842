#include "identity/profile_security_reseal.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kolo::qtquick {

ResealOutcome resealProfileSecurityStore(const QByteArray& content, QByteArray* resealed) {
  resealed->clear();
  QJsonParseError parse{};
  const QJsonDocument document = QJsonDocument::fromJson(content, &parse);
  if (parse.error != QJsonParseError::NoError || !document.isObject()) return ResealOutcome::Unreadable;
  // Sealing needs the store's envelope key: left as it is until then.
  return ResealOutcome::Unchanged;
}

}  // namespace kolo::qtquick
