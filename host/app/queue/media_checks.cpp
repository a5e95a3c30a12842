#include "queue/media_checks.h"

#include "queue/published_rows.h"

#include <QFileInfo>

namespace kolo::queue {

QVariantMap checkQueueMedia(const QVariantList& queueRows, const std::function<bool()>& stop) {
  QVariantMap issues;
  for (const QVariant& value : queueRows) {
    if (stop && stop()) break;
    const QVariantMap row = value.toMap();
    const QString path = row.value(QStringLiteral("path")).toString();
    const QString cdg = row.value(QStringLiteral("cdgPath")).toString();
    QString issue;
    if (path.isEmpty() || !QFileInfo::exists(path))
      issue = QStringLiteral("Missing media");
    else if (!cdg.isEmpty() && !QFileInfo::exists(cdg))
      issue = QStringLiteral("Missing CDG");
    issues.insert(mediaIssueKey(path, cdg), issue);
  }
  return issues;
}

}  // namespace kolo::queue
