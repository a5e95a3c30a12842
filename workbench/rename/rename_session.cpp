#include "rename/rename_session.h"

#include "batch/batch_session.h"
#include "document/audio_document.h"

#include <QMediaPlayer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

RenameSession::RenameSession(AudioDocument& document, BatchSession& batch) : document_(&document), batch_(&batch) {
  connect(document_, &AudioDocument::filesChanged, this, &RenameSession::invalidate);
  connect(document_, &AudioDocument::documentChanged, this, &RenameSession::invalidate);
  connect(document_, &AudioDocument::settingsChanged, this, &RenameSession::invalidate);
  connect(document_, &AudioDocument::fieldsChanged, this, [this] {
    if (document_->dirty()) invalidate();
  });
  connect(batch_, &BatchSession::selectionChanged, this, &RenameSession::invalidate);
  connect(document_, &AudioDocument::cancelPreparationWork, this, &RenameSession::cancel);
}

RenameSession::~RenameSession() {
  cancel();
  watcher_.disconnect(this);
  watcher_.waitForFinished();
}

QVariantList RenameSession::rows() const {
  QVariantList rows;
  for (const sonmill::RenameItem& item : items_) rows.append(item.row);
  return rows;
}

int RenameSession::readyCount() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const sonmill::RenameItem& item) { return item.ready; }));
}

bool RenameSession::startGuard() {
  if (busy_ || document_->busy()) return false;
  if (document_->dirty()) {
    status_ = QStringLiteral("Save or revert the current Meta draft before renaming. Your draft is preserved.");
    emit changed();
    return false;
  }
  return true;
}

QStringList RenameSession::scopePaths(int scope) const {
  QStringList paths;
  if (scope == 0) {
    if (!document_->filePath().isEmpty()) paths.append(document_->filePath());
    return paths;
  }
  if (scope != 1 && scope != 2) return paths;
  const QStringList selected = batch_->selectedPaths();
  for (const QVariant& file : document_->files()) {
    const QString path = file.toMap().value("path").toString();
    if (scope == 2 || selected.contains(path)) paths.append(path);
  }
  return paths;
}

void RenameSession::invalidate() {
  if (busy_) return;
  items_.clear();
  confirmationPending_ = false;
  undoing_ = false;
  reviewed_ = false;
  status_.clear();
  emit changed();
}

void RenameSession::review(int scope, const QVariantMap& rules) {
  if (!startGuard()) return;
  invalidate();
  const QStringList paths = scopePaths(scope);
  const bool pairCdg = document_->settings().value("renamePairedCdg").toBool();
  cancelFlag_ = std::make_shared<sonmill::JobCancelFlag>(false);
  startJob(QStringLiteral("review"));
  status_ = QStringLiteral("Checking names, collisions and source files…");
  emit changed();
  watcher_.setFuture(
      QtConcurrent::run(QThreadPool::globalInstance(), sonmill::reviewRenames, paths, rules, pairCdg, cancelFlag_));
}

void RenameSession::reviewUndo() {
  if (!startGuard() || undoJournal_.isEmpty()) return;
  invalidate();
  undoing_ = true;
  cancelFlag_ = std::make_shared<sonmill::JobCancelFlag>(false);
  startJob(QStringLiteral("review"));
  status_ = QStringLiteral("Checking the last rename for undo…");
  emit changed();
  watcher_.setFuture(
      QtConcurrent::run(QThreadPool::globalInstance(), sonmill::reviewRenameUndo, undoJournal_, cancelFlag_));
}

void RenameSession::requestApply() {
  if (!startGuard() || !reviewed_ || readyCount() == 0) return;
  if (!document_->settings().value("confirmRename").toBool()) {
    confirmApply();
    return;
  }
  confirmationPending_ = true;
  emit changed();
}

void RenameSession::confirmApply() {
  if (!startGuard() || !reviewed_ || readyCount() == 0) return;
  const QList<sonmill::RenameItem> items = items_;
  reviewed_ = false;
  document_->stopPlayback();
  document_->player()->setSource(QUrl());
  cancelFlag_ = std::make_shared<sonmill::JobCancelFlag>(false);
  startJob(QStringLiteral("apply"));
  status_ = QStringLiteral("Renaming reviewed files…");
  emit changed();
  const auto apply = [](const QList<sonmill::RenameItem>& copy, const sonmill::CancelFlagRef& flag) {
    return sonmill::applyRenames(copy, flag);
  };
  watcher_.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), apply, items, cancelFlag_));
}

void RenameSession::cancelConfirmation() {
  confirmationPending_ = false;
  emit changed();
}

void RenameSession::cancel() {
  if (cancelFlag_) cancelFlag_->store(true);
}

void RenameSession::startJob(const QString& kind) {
  busy_ = true;
  confirmationPending_ = false;
  document_->setBusy(true);
  emit changed();
  watcher_.disconnect(this);
  connect(&watcher_, &QFutureWatcher<sonmill::RenameResult>::finished, this, [this, kind] { finishJob(kind); });
}

void RenameSession::pruneUndoneRenames(const QVariantMap& movedPaths) {
  for (sonmill::RenameItem& item : undoJournal_)
    for (qsizetype at = item.pairs.size() - 1; at >= 0; --at)
      if (movedPaths.contains(item.pairs[at].to) && movedPaths.value(item.pairs[at].to).toString() == item.pairs[at].from)
        item.pairs.removeAt(at);
  undoJournal_.removeIf([](const sonmill::RenameItem& item) { return item.pairs.isEmpty(); });
}

void RenameSession::finishJob(const QString& kind) {
  const sonmill::RenameResult result = watcher_.result();
  items_ = result.items;
  if (kind == QLatin1String("apply")) {
    batch_->remapPaths(result.movedPaths);
    QMap<QString, QString> renames;
    for (auto moved = result.movedPaths.begin(); moved != result.movedPaths.end(); ++moved)
      renames.insert(moved.key(), moved.value().toString());
    document_->reloadAfterRename(renames);
    document_->loadPlaybackSource(QString());
    if (undoing_)
      pruneUndoneRenames(result.movedPaths);
    else if (!result.journal.isEmpty())
      undoJournal_ = result.journal;
  }
  reviewed_ = kind == QLatin1String("review") && result.error.isEmpty();
  if (!result.error.isEmpty())
    status_ = result.error;
  else if (kind == QLatin1String("review"))
    status_ = QStringLiteral("%1 file(s) ready. Check the before/after names before applying.").arg(readyCount());
  else
    status_ = QStringLiteral("Finished. Check each result; completed renames remain if another file fails or work is cancelled.");
  busy_ = false;
  emit changed();
  document_->setBusy(false);
  emit operationFinished(kind, result.error.isEmpty());
}
