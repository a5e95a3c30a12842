#include "ads/ad_tracking.h"

#include "ads/ad_totals.h"
#include "ads/ad_tracking_file.h"
#include "creation_log/creation_log.h"
#include "private_files/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace kolo::qtquick {
namespace {

const QString kEnabledStatus = QStringLiteral("Local tracking \u00b7 latest 2,000 observed slots");
const QString kSaveFailedStatus = QStringLiteral("Metrics could not be saved. Retrying\u2026");

}  // namespace

KoloAdTracking::KoloAdTracking(const QString& trackingFilePath, QObject* parent)
    : KoloAdTracking(trackingFilePath, {}, parent) {}

KoloAdTracking::KoloAdTracking(const QString& trackingFilePath, AdTrackingClocks clocks, QObject* parent)
    : QObject(parent),
      filePath_(trackingFilePath),
      clocks_(std::move(clocks)),
      lockFile_(trackingFilePath + QStringLiteral(".lock")) {
  recordCreation(QStringLiteral("KoloAdTracking"));
  monotonicClock_.start();
  if (!clocks_.wallMs) clocks_.wallMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
  if (!clocks_.monotonicMs) clocks_.monotonicMs = [this] { return monotonicClock_.elapsed(); };
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  // A live owner's lock is never broken by age; a dead owner's is taken over.
  lockFile_.setStaleLockTime(0);
  trackingEnabled_ = lockFile_.tryLock(0);
  statusText_ = trackingEnabled_ ? kEnabledStatus
                                 : QStringLiteral("Tracking unavailable: another process owns the metrics file.");
  AdTrackingLoad load = loadAdTrackingFile(filePath_);
  switch (load.result) {
    case AdTrackingLoad::Result::Missing:
      break;
    case AdTrackingLoad::Result::Unreadable:
      trackingEnabled_ = false;
      statusText_ = QStringLiteral("Tracking file cannot be read; existing data preserved.");
      break;
    case AdTrackingLoad::Result::Invalid:
      trackingEnabled_ = false;
      statusText_ = QStringLiteral("Tracking file is invalid; existing data preserved.");
      break;
    case AdTrackingLoad::Result::Loaded:
      slotHistory_ = std::move(load.records);
      for (const QJsonValue& slot : std::as_const(slotHistory_)) slotHistoryJson_.append(adTrackingSlotJson(slot.toObject()));
      dirty_ = load.closedAbandoned;
      break;
  }
  saveTimer_.setInterval(15000);
  connect(&saveTimer_, &QTimer::timeout, this, [this] { persist(false); });
  saveTimer_.start();
  tickTimer_.setInterval(5000);
  connect(&tickTimer_, &QTimer::timeout, this, [this] {
    if (slotOpen()) emit metricsChanged();
  });
  tickTimer_.start();
}

KoloAdTracking::~KoloAdTracking() {
  accrueTime(clocks_.wallMs(), clocks_.monotonicMs());
  closeSlot(QStringLiteral("Application closed"));
  currentToken_.clear();
  persist(true);
  if (trackingEnabled_) lockFile_.unlock();
}

QJsonArray KoloAdTracking::allSlots() const {
  QJsonArray records = slotHistory_;
  if (slotOpen()) records.append(currentSlot_);
  while (records.size() > kMaxAdTrackingSlots) records.removeFirst();
  return records;
}

QVariantList KoloAdTracking::totals() const { return adDeliveryTotals(allSlots()); }

QVariantList KoloAdTracking::history() const { return adDeliveryHistory(allSlots()); }

bool KoloAdTracking::exportCsv(const QUrl& destination, bool summary) {
  // A destination that is not a local file has no path, so the write fails.
  const QString path = destination.isLocalFile() ? destination.toLocalFile() : QString();
  const bool written = !path.isEmpty() && private_files::writeFileAtomically(path, adDeliveryCsv(allSlots(), summary));
  statusText_ = written ? QStringLiteral("CSV exported.")
                        : QStringLiteral("CSV export failed. Choose a writable local file.");
  emit metricsChanged();
  return written;
}

void KoloAdTracking::persist(bool wait) {
  if (saveTask_ && saveTask_->isRunning()) {
    if (!wait) return;
    saveTask_->waitForFinished();
  }
  if (saveTask_ && saveTask_->isFinished()) {
    if (!saveTask_->result()) {
      statusText_ = kSaveFailedStatus;
      dirty_ = true;
      emit metricsChanged();
    } else if (statusText_ == kSaveFailedStatus) {
      // Saving works again: the retry notice would otherwise stay all night.
      statusText_ = kEnabledStatus;
      emit metricsChanged();
    }
  }
  if (!dirty_ || !trackingEnabled_) return;
  QList<QByteArray> texts = slotHistoryJson_;
  if (slotOpen()) texts.append(adTrackingSlotJson(currentSlot_));
  while (texts.size() > kMaxAdTrackingSlots) texts.removeFirst();
  const QByteArray document = adTrackingDocument(texts);
  dirty_ = false;
  saveTask_ = QtConcurrent::run(QThreadPool::globalInstance(), [path = filePath_, document] {
    return private_files::writeFileAtomically(path, document);
  });
  if (wait) saveTask_->waitForFinished();
}

void KoloAdTracking::observeSchedule(const AudienceAdSelection& selection, int intervalSeconds, const QDateTime& now,
                                     const QString& blockReason, const QString& sessionLabel,
                                     const QVariantMap& context) {
  const qint64 nowMs = now.toMSecsSinceEpoch();
  const qint64 rotationMs = qint64(intervalSeconds) * 1000;
  const qint64 scheduledAt = rotationMs > 0 ? nowMs - (nowMs % rotationMs + rotationMs) % rotationMs : nowMs;
  const QString token =
      selection.found ? adSlotToken(selection.card, sessionLabel, context, scheduledAt) : QString();
  const qint64 durationSeconds = selection.card.value(QStringLiteral("durationSeconds")).toLongLong();
  const qint64 scheduledMs = std::min<qint64>(intervalSeconds, durationSeconds) * 1000;
  const QString state = adSlotState(nowMs, scheduledAt + scheduledMs, blockReason, token, renderer_);
  QJsonObject seed = QJsonObject::fromVariantMap(selection.card);
  for (auto it = context.begin(); it != context.end(); ++it) seed.insert(it.key(), QJsonValue::fromVariant(*it));
  seed.insert(QStringLiteral("scheduledAt"), scheduledAt);
  seed.insert(QStringLiteral("scheduledMs"), scheduledMs);
  seed.insert(QStringLiteral("displayDeadline"), scheduledAt + scheduledMs);
  seed.insert(QStringLiteral("rotationMs"), rotationMs);
  updateSlot(token, seed, nowMs, clocks_.monotonicMs(), scheduledAt + rotationMs, state, sessionLabel);
  if (slotOpen() && token == renderer_.token && !renderer_.error.isEmpty())
    currentSlot_.insert(QStringLiteral("error"), renderer_.error);
}

void KoloAdTracking::reportRenderer(const QString& token, bool ready, const QString& error) {
  if (token != currentToken_) return;
  renderer_ = {token, ready, error.left(kMaxRendererErrorLength)};
  if (!slotOpen()) return;
  if (!renderer_.error.isEmpty()) {
    currentSlot_.insert(QStringLiteral("error"), renderer_.error);
    dirty_ = true;
  }
  static const QStringList kRendererDriven{QStringLiteral("playing"), QStringLiteral("loading"),
                                           QStringLiteral("failed")};
  if (!kRendererDriven.contains(cursor_.lastState)) return;
  updateSlot(currentToken_, currentSlot_, clocks_.wallMs(), clocks_.monotonicMs(), cursor_.slotEndMs,
             adRendererState(ready, renderer_.error), currentSlot_.value(QStringLiteral("session")).toString());
}

void KoloAdTracking::updateSlot(const QString& token, const QJsonObject& seed, qint64 nowMs, qint64 monotonicMs,
                                qint64 windowEndMs, const QString& state, const QString& sessionLabel) {
  if (!trackingEnabled_) return;
  accrueTime(nowMs, monotonicMs);
  if (token != currentToken_) {
    closeSlot(nowMs < cursor_.slotEndMs ? QStringLiteral("Schedule or session changed")
                                        : QStringLiteral("Slot ended"));
    currentToken_ = token;
    cursor_.lastState.clear();
    if (!token.isEmpty()) {
      currentSlot_ = openedAdSlot(seed, sessionLabel, token, nowMs, windowEndMs);
      cursor_ = {nowMs, monotonicMs, windowEndMs, QString()};
    }
    emit currentTokenChanged();
    emit metricsChanged();
  }
  if (slotOpen() && state != cursor_.lastState) {
    applyAdSlotState(currentSlot_, state, nowMs);
    cursor_.lastState = state;
    dirty_ = true;
    emit metricsChanged();
  }
}

void KoloAdTracking::accrueTime(qint64 nowMs, qint64 monotonicMs) {
  if (!slotOpen()) return;
  accrueAdSlotTime(currentSlot_, cursor_, nowMs, monotonicMs);
  dirty_ = true;
}

void KoloAdTracking::closeSlot(const QString& reason) {
  if (!slotOpen()) return;
  currentSlot_.insert(QStringLiteral("outcome"), closedAdSlotOutcome(currentSlot_));
  currentSlot_.insert(QStringLiteral("reason"), reason);
  slotHistory_.append(currentSlot_);
  slotHistoryJson_.append(adTrackingSlotJson(currentSlot_));
  while (slotHistory_.size() > kMaxAdTrackingSlots) {
    slotHistory_.removeFirst();
    slotHistoryJson_.removeFirst();
  }
  currentSlot_ = {};
  dirty_ = true;
  emit metricsChanged();
}

}  // namespace kolo::qtquick
