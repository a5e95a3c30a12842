// Delivery metrics of the scheduled audience ads ("adTracking"): one slot per
// rotation window and card, the latest 2000 kept in "ad-delivery.json" beside
// its ".lock". Saves run on the application-wide pool, one at a time.
#pragma once

#include "ads/ad_selection.h"
#include "ads/ad_slot.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <optional>

class QDateTime;

namespace kolo::qtquick {

// Wall clock for stored times, monotonic clock for elapsed time; tests set both.
struct AdTrackingClocks {
  std::function<qint64()> wallMs;
  std::function<qint64()> monotonicMs;
};

class KoloAdTracking : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariantList totals READ totals NOTIFY metricsChanged)
  Q_PROPERTY(QVariantList history READ history NOTIFY metricsChanged)
  Q_PROPERTY(QString status READ status NOTIFY metricsChanged)
  Q_PROPERTY(QString currentToken READ currentToken NOTIFY currentTokenChanged)

 public:
  explicit KoloAdTracking(const QString& trackingFilePath, QObject* parent = nullptr);
  KoloAdTracking(const QString& trackingFilePath, AdTrackingClocks clocks, QObject* parent = nullptr);
  ~KoloAdTracking() override;

  QString trackingFilePath() const { return filePath_; }
  QString status() const { return statusText_; }
  QString currentToken() const { return currentToken_; }
  QVariantList totals() const;
  QVariantList history() const;

  void observeSchedule(const AudienceAdSelection& selection, int intervalSeconds, const QDateTime& now,
                       const QString& blockReason, const QString& sessionLabel, const QVariantMap& context);
  Q_INVOKABLE void reportRenderer(const QString& token, bool ready, const QString& error);
  Q_INVOKABLE bool exportCsv(const QUrl& destination, bool summary);

 signals:
  void metricsChanged();
  void currentTokenChanged();

 private:
  friend class KoloAdTrackingTestAccess;

  void persist(bool wait);
  QJsonArray allSlots() const;
  bool slotOpen() const { return !currentSlot_.isEmpty(); }
  void updateSlot(const QString& token, const QJsonObject& seed, qint64 nowMs, qint64 monotonicMs,
                  qint64 windowEndMs, const QString& state, const QString& sessionLabel);
  void accrueTime(qint64 nowMs, qint64 monotonicMs);
  void closeSlot(const QString& reason);

  QString filePath_;
  QString currentToken_;
  QString statusText_;
  AdRendererReport renderer_;
  bool dirty_ = false;
  bool trackingEnabled_ = false;
  AdSlotCursor cursor_;
  QJsonObject currentSlot_;
  QJsonArray slotHistory_;
  QList<QByteArray> slotHistoryJson_;  // saved form of each closed slot
  QElapsedTimer monotonicClock_;
  AdTrackingClocks clocks_;
  QTimer saveTimer_;
  QTimer tickTimer_;
  std::optional<QFuture<bool>> saveTask_;
  QLockFile lockFile_;
};

}  // namespace kolo::qtquick
