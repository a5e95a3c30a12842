#include "identity/profile_security_reseal.h"

#include "profile_security/profile_security_envelope.h"
#include "profile_security/profile_security_file.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kolo::qtquick {

ResealOutcome resealProfileSecurityStore(const QByteArray& content, const QString& storePath) {
  const QJsonDocument document = QJsonDocument::fromJson(content);
  bool opened = false;
  bool earlierIdentity = false;
  const QJsonObject store =
      document.isObject() ? openProfileSecurityEnvelope(document.object(), opened, &earlierIdentity) : QJsonObject();
  if (!opened) return ResealOutcome::Unreadable;
  if (!earlierIdentity) return ResealOutcome::Unchanged;
  return writeProfileSecurityEnvelope(storePath, store, QJsonDocument::Compact) ? ResealOutcome::Resealed
                                                                                : ResealOutcome::WriteFailed;
}

}  // namespace kolo::qtquick
