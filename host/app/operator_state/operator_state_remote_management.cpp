// The singer management panel on the operator state: the accounts of the
// current venue as rows, the operator's edits of them, and the import that
// gives every rotation singer an account.
#include "operator_state/operator_state.h"

#include "queue/singer_names.h"
#include "singer_store/remote_singer_rows.h"
#include "singer_store/remote_singer_text.h"

#include "api/kolo_core.h"

#include <QSet>

namespace kolo::qtquick {
namespace {

KoloRemoteSingerStore singerStore() { return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()); }

}  // namespace

QVariantList KoloQtQuickOperatorState::remoteSingerRows() const {
  QSet<QString> rotation;
  if (kolo_core* core = core_.get()) {
    for (int32_t i = 0, n = kolo_core_singer_count(core); i < n; ++i) {
      const QString key = kolo::queue::statisticsSingerKey(coreText(kolo_core_singer_name(core, i)));
      if (!key.isEmpty()) rotation.insert(key);
    }
  }
  const QJsonObject venue = singerStore().venueObject(remoteSingerScope());
  return remoteSingerManagementRows(venue.value(QStringLiteral("singers")).toObject(), rotation);
}

bool KoloQtQuickOperatorState::rebuildRemoteSingerRows() {
  QList<LiveSingerEntry> rotation;
  if (kolo_core* core = core_.get()) {
    for (int32_t i = 0, n = kolo_core_singer_count(core); i < n; ++i) {
      rotation.append({kolo_core_singer_id(core, i), coreText(kolo_core_singer_name(core, i))});
    }
  }
  QJsonObject document;
  const bool imported = singerStore().importLiveSingers(remoteSingerScope(), rotation, &document);
  // The rows only read the venue-regular flag of each account.
  rows_.venueSingerRecords = remoteSingerVenueFlags(scopeSingers(document, remoteProfileKey(), remoteVenueKey()));
  return imported;
}

void KoloQtQuickOperatorState::saveRemoteSinger(const QString& name) {
  singerStore().save(remoteSingerScope(), name, QString(), QStringLiteral("dj"), 0);
}

void KoloQtQuickOperatorState::showRemoteSingerManagement() {
  kolo_core* core = core_.get();
  const int index = rows_.selectedSingerIndex;
  remoteSingerManagementFocusKey_ =
      core && index >= 0 ? kolo::queue::statisticsSingerKey(coreText(kolo_core_singer_name(core, index))) : QString();
  rebuildRemoteSingerRows();
  remoteSingerManagementVisible_ = true;
  status_.status = QStringLiteral("Remote singers visible");
  emit changed();
}

void KoloQtQuickOperatorState::showRemoteSingerManagementForSinger(const QString& singerName) {
  rebuildRemoteSingerRows();
  remoteSingerManagementFocusKey_ = kolo::queue::statisticsSingerKey(singerName);
  remoteSingerManagementVisible_ = true;
  status_.status = QStringLiteral("Remote singer visible: %1").arg(remoteSingerDisplayName(singerName));
  emit changed();
}

void KoloQtQuickOperatorState::hideRemoteSingerManagement() {
  remoteSingerManagementVisible_ = false;
  remoteSingerManagementFocusKey_.clear();
  status_.status = QStringLiteral("Remote singers hidden");
  emit changed();
}

void KoloQtQuickOperatorState::clearRemoteSingerManagementFocus() { remoteSingerManagementFocusKey_.clear(); }

void KoloQtQuickOperatorState::resetRemoteSingerCode(int index, const QString& code, const QString& confirmCode) {
  const RemoteSingerRowRef row = remoteSingerRowAt(remoteSingerRows(), index);
  if (!row.found) return;
  const SingerCodeCheck check = checkSingerCodeConfirmation(code, confirmCode);
  if (!check.ok) {
    status_.status = check.message;
  } else if (singerStore().updateSingerCode(remoteSingerScope(), row.key, check.code)) {
    status_.status = QStringLiteral("Singer PIN changed: %1").arg(row.name);
  } else {
    status_.status = QStringLiteral("Could not change singer PIN");
  }
  emit changed();
}

void KoloQtQuickOperatorState::setRemoteSingerTags(int index, const QString& tags) {
  const RemoteSingerRowRef row = remoteSingerRowAt(remoteSingerRows(), index);
  if (!row.found) return;
  status_.status = singerStore().updateSingerTags(remoteSingerScope(), row.key, tags)
                       ? QStringLiteral("Updated singer tags: %1").arg(row.name)
                       : QStringLiteral("Could not update singer tags");
  emit changed();
}

void KoloQtQuickOperatorState::setRemoteSingerVenueRegular(int index, bool regular) {
  const RemoteSingerRowRef row = remoteSingerRowAt(remoteSingerRows(), index);
  if (!row.found) return;
  if (!singerStore().updateSingerVenueRegular(remoteSingerScope(), row.key, regular)) {
    status_.status = QStringLiteral("Could not update venue regular");
    emit changed();
    return;
  }
  refreshPublishedState();
  status_.status = QStringLiteral("%1 is %2 venue regular")
                       .arg(row.name, regular ? QStringLiteral("now a") : QStringLiteral("not a"));
  emit changed();
}

void KoloQtQuickOperatorState::deleteRemoteSinger(int index) {
  const RemoteSingerRowRef row = remoteSingerRowAt(remoteSingerRows(), index);
  if (!row.found) return;
  status_.status = singerStore().removeSinger(remoteSingerScope(), row.key)
                       ? QStringLiteral("Remote singer deleted: %1").arg(row.name)
                       : QStringLiteral("Could not delete remote singer");
  emit changed();
}

}  // namespace kolo::qtquick
