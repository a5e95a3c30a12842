#include "batch/batch_session.h"

#include "document/audio_document.h"

#include <QMediaPlayer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

BatchSession::BatchSession(AudioDocument& document) : document_(document) {
  connect(&document_, &AudioDocument::filesChanged, this, &BatchSession::onFilesChanged);
  connect(&document_, &AudioDocument::settingsChanged, this, &BatchSession::invalidate);
  connect(&document_, &AudioDocument::fieldsChanged, this, &BatchSession::onFieldsChanged);
  connect(&document_, &AudioDocument::cancelPreparationWork, this, &BatchSession::cancel);
}

BatchSession::~BatchSession() {
  cancel();
  watcher_.disconnect(this);
  watcher_.waitForFinished();
}

QVariantList BatchSession::rows() const {
  QVariantList rows;
  for (const sonmill::BatchItem& item : items_) rows.append(item.row);
  return rows;
}

int BatchSession::readyCount() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const sonmill::BatchItem& item) { return item.ready; }));
}

bool BatchSession::idle() const { return !busy_ && !document_.busy(); }

bool BatchSession::applyAllowed() const { return idle() && !document_.dirty() && reviewed_ && readyCount() > 0; }

QStringList BatchSession::loadedPaths() const {
  QStringList paths;
  for (const QVariant& file : document_.files()) paths.append(file.toMap().value("path").toString());
  return paths;
}

void BatchSession::select(int index, bool toggle, bool range) {
  const QStringList loaded = loadedPaths();
  if (!idle() || index < 0 || index >= loaded.size()) return;
  const QString& path = loaded[index];
  if (range && anchor_ >= 0 && anchor_ < loaded.size()) {
    if (!toggle) selectedPaths_.clear();
    for (int at = std::min(index, anchor_); at <= std::max(index, anchor_); ++at)
      if (!selectedPaths_.contains(loaded[at])) selectedPaths_.append(loaded[at]);
  } else {
    if (!toggle)
      selectedPaths_ = {path};
    else if (!selectedPaths_.removeOne(path))
      selectedPaths_.append(path);
    anchor_ = index;
  }
  invalidate();
  emit selectionChanged();
}

void BatchSession::selectAll() {
  if (!idle()) return;
  selectedPaths_ = loadedPaths();
  anchor_ = 0;
  invalidate();
  emit selectionChanged();
}

void BatchSession::invalidate() {
  if (busy_) return;
  reviewed_ = false;
  confirmationPending_ = false;
  items_.clear();
  status_.clear();
  emit changed();
}

void BatchSession::onFilesChanged() {
  const QStringList loaded = loadedPaths();
  QStringList kept;
  for (const QString& path : selectedPaths_)
    if (loaded.contains(path)) kept.append(path);
  if (kept != selectedPaths_) {
    selectedPaths_ = kept;
    anchor_ = -1;
    emit selectionChanged();
  }
  invalidate();
}

void BatchSession::onFieldsChanged() {
  if (!busy_ && document_.dirty()) invalidate();
}

void BatchSession::remapPaths(const QVariantMap& renames) {
  bool replaced = false;
  for (QString& path : selectedPaths_) {
    if (!renames.contains(path)) continue;
    path = renames.value(path).toString();
    replaced = true;
  }
  if (!replaced) return;
  invalidate();
  emit selectionChanged();
}

void BatchSession::review(bool allLoaded, const QVariantMap& operations) {
  if (!idle()) return;
  invalidate();
  if (document_.dirty()) {
    status_ = QStringLiteral("Save or revert the current metadata draft before batch editing. Your draft is preserved.");
    emit changed();
    return;
  }
  const QStringList paths = allLoaded ? loadedPaths() : selectedPaths_;
  const QVariantMap settings = document_.settings();
  options_.backupBeforeWrite = settings.value("backupBeforeWrite").toBool();
  options_.preserveModifiedTime = settings.value("preserveModifiedTime").toBool();
  options_.verifyAfterWrite = settings.value("verifyAfterWrite").toBool();
  options_.preventEmptyWrite = settings.value("preventEmptyWrite").toBool();
  cancelFlag_ = std::make_shared<sonmill::JobCancelFlag>(false);
  startJob(QStringLiteral("review"));
  status_ = QStringLiteral("Reading and verifying batch changes…");
  emit changed();
  watcher_.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), sonmill::reviewBatch, paths, operations,
                                       options_, cancelFlag_));
}

void BatchSession::requestApply() {
  if (!applyAllowed()) return;
  if (!document_.settings().value("confirmBatchWrite").toBool()) {
    confirmApply();
    return;
  }
  confirmationPending_ = true;
  emit changed();
}

void BatchSession::confirmApply() {
  if (!applyAllowed()) return;
  document_.stopPlayback();
  document_.player()->setSource(QUrl());
  cancelFlag_ = std::make_shared<sonmill::JobCancelFlag>(false);
  const QList<sonmill::BatchItem> items = items_;
  reviewed_ = false;
  startJob(QStringLiteral("write"));
  status_ = QStringLiteral("Writing reviewed metadata…");
  emit changed();
  watcher_.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), sonmill::applyBatch, items, options_, cancelFlag_));
}

void BatchSession::cancelConfirmation() {
  confirmationPending_ = false;
  emit changed();
}

void BatchSession::cancel() {
  if (cancelFlag_) cancelFlag_->store(true);
}

void BatchSession::startJob(const QString& kind) {
  busy_ = true;
  confirmationPending_ = false;
  document_.setBusy(true);
  emit changed();
  watcher_.disconnect(this);
  connect(&watcher_, &QFutureWatcher<sonmill::BatchResult>::finished, this, [this, kind] { finishJob(kind); });
}

void BatchSession::finishJob(const QString& kind) {
  const sonmill::BatchResult result = watcher_.result();
  items_ = result.items;
  const bool write = kind == QLatin1String("write");
  if (write) {
    for (const sonmill::FileResult& outcome : result.outcomes)
      if (outcome.ok) document_.reloadAfterBatchWrite(outcome);
    document_.loadPlaybackSource(QString());
  }
  reviewed_ = !write && result.error.isEmpty();
  if (!result.error.isEmpty())
    status_ = result.error;
  else if (!write)
    status_ = QStringLiteral("%1 file(s) ready. Review each file before applying.").arg(readyCount());
  else
    status_ = QStringLiteral("Batch finished. Check each file’s result; earlier writes are retained if later files fail.");
  busy_ = false;
  emit changed();
  document_.setBusy(false);
  emit operationFinished(kind, result.error.isEmpty());
}
