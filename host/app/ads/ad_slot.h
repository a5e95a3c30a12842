// Pure rules of one observed ad slot: its token, the state it is in, how the
// time since the last update is accounted and how it ends. Slot records are
// JSON objects so the save serialises them without conversion.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

inline constexpr int kMaxAdSlotSegments = 32;
inline constexpr qint64 kMaxObservedStepMs = 2000;
inline constexpr int kMaxRendererErrorLength = 512;

// Where the open slot has been accounted up to, on both clocks.
struct AdSlotCursor {
  qint64 lastWallMs = 0;
  qint64 lastMonotonicMs = 0;
  qint64 slotEndMs = 0;
  QString lastState;
};

struct AdRendererReport {
  QString token;
  bool ready = false;
  QString error;
};

// Card fingerprint, session, id, profile, venue and window start joined by ":".
QString adSlotToken(const QVariantMap& card, const QString& session, const QVariantMap& context,
                    qint64 scheduledAt);

QString adSlotState(qint64 nowMs, qint64 displayDeadline, const QString& blockReason, const QString& token,
                    const AdRendererReport& renderer);

// The renderer's own word for a report: failed, playing or loading.
QString adRendererState(bool ready, const QString& error);

QJsonObject openedAdSlot(QJsonObject seed, const QString& session, const QString& token, qint64 nowMs,
                         qint64 windowEndMs);

// Watched, unwatched, displayed and blocked time since the cursor; moves it.
void accrueAdSlotTime(QJsonObject& slot, AdSlotCursor& cursor, qint64 nowMs, qint64 monotonicMs);

// Records a change into `state`: plays and segments for "playing", the
// failure flag for "failed".
void applyAdSlotState(QJsonObject& slot, const QString& state, qint64 nowMs);

QString closedAdSlotOutcome(const QJsonObject& slot);

// A slot found open in the file: the process ended before it closed.
void closeAbandonedAdSlot(QJsonObject& slot);

}  // namespace kolo::qtquick
