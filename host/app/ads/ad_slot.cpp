#include "ads/ad_slot.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kolo::qtquick {
namespace {

QString cardFingerprint(const QVariantMap& card) {
  const QByteArray json = QJsonDocument(QJsonArray{QJsonObject::fromVariantMap(card)}).toJson(QJsonDocument::Compact);
  return QString::fromLatin1(QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex().left(16));
}

void addTo(QJsonObject& object, const QString& key, qint64 amount) {
  object.insert(key, object.value(key).toInteger() + amount);
}

}  // namespace

QString adSlotToken(const QVariantMap& card, const QString& session, const QVariantMap& context,
                    qint64 scheduledAt) {
  return QStringList{cardFingerprint(card), session, card.value(QStringLiteral("id")).toString(),
                     context.value(QStringLiteral("profileId")).toString(),
                     context.value(QStringLiteral("venueId")).toString(), QString::number(scheduledAt)}
      .join(u':');
}

QString adRendererState(bool ready, const QString& error) {
  if (!error.isEmpty()) return QStringLiteral("failed");
  return ready ? QStringLiteral("playing") : QStringLiteral("loading");
}

QString adSlotState(qint64 nowMs, qint64 displayDeadline, const QString& blockReason, const QString& token,
                    const AdRendererReport& renderer) {
  if (nowMs >= displayDeadline) return QStringLiteral("idle");
  if (!blockReason.isEmpty()) return blockReason;
  if (token == renderer.token) return adRendererState(renderer.ready, renderer.error);
  return QStringLiteral("loading");
}

QJsonObject openedAdSlot(QJsonObject seed, const QString& session, const QString& token, qint64 nowMs,
                         qint64 windowEndMs) {
  seed.insert(QStringLiteral("session"), session);
  seed.insert(QStringLiteral("slot"), token);
  seed.insert(QStringLiteral("observedAt"), nowMs);
  seed.insert(QStringLiteral("endedAt"), nowMs);
  seed.insert(QStringLiteral("observedRemainingMs"), std::max<qint64>(0, windowEndMs - nowMs));
  seed.insert(QStringLiteral("plays"), 0);
  seed.insert(QStringLiteral("displayMs"), 0);
  seed.insert(QStringLiteral("observedMs"), 0);
  seed.insert(QStringLiteral("outcome"), QStringLiteral("observing"));
  return seed;
}

void accrueAdSlotTime(QJsonObject& slot, AdSlotCursor& cursor, qint64 nowMs, qint64 monotonicMs) {
  const qint64 gap = std::max<qint64>(0, std::min({monotonicMs - cursor.lastMonotonicMs, nowMs - cursor.lastWallMs,
                                                   cursor.slotEndMs - cursor.lastWallMs}));
  const qint64 step = std::min(gap, kMaxObservedStepMs);
  addTo(slot, QStringLiteral("unobservedMs"), gap - step);
  addTo(slot, QStringLiteral("observedMs"), step);
  QJsonObject blocked = slot.value(QStringLiteral("blockedMs")).toObject();
  if (cursor.lastState == QLatin1String("playing")) {
    const qint64 deadline = slot.value(QStringLiteral("displayDeadline")).toInteger();
    const qint64 shown = std::max<qint64>(0, std::min(step, deadline - cursor.lastWallMs));
    addTo(slot, QStringLiteral("displayMs"), shown);
    if (nowMs >= deadline) slot.insert(QStringLiteral("reachedEnd"), true);
    QJsonArray segments = slot.value(QStringLiteral("segments")).toArray();
    if (!segments.isEmpty()) {
      QJsonObject last = segments.last().toObject();
      addTo(last, QStringLiteral("displayMs"), shown);
      last.insert(QStringLiteral("endedAt"), std::min(nowMs, deadline));
      segments.replace(segments.size() - 1, last);
      slot.insert(QStringLiteral("segments"), segments);
    }
    if (shown < step) addTo(blocked, QStringLiteral("idle"), step - shown);
  } else {
    addTo(blocked, cursor.lastState, step);
  }
  slot.insert(QStringLiteral("blockedMs"), blocked);
  slot.insert(QStringLiteral("endedAt"), std::min(nowMs, cursor.slotEndMs));
  cursor.lastWallMs = nowMs;
  cursor.lastMonotonicMs = monotonicMs;
}

void applyAdSlotState(QJsonObject& slot, const QString& state, qint64 nowMs) {
  if (state == QLatin1String("playing")) {
    addTo(slot, QStringLiteral("plays"), 1);
    QJsonArray segments = slot.value(QStringLiteral("segments")).toArray();
    if (segments.size() >= kMaxAdSlotSegments) {
      segments.removeFirst();
      slot.insert(QStringLiteral("segmentsTruncated"), true);
    }
    segments.append(QJsonObject{{QStringLiteral("startedAt"), nowMs},
                                {QStringLiteral("endedAt"), nowMs},
                                {QStringLiteral("displayMs"), 0}});
    slot.insert(QStringLiteral("segments"), segments);
    slot.insert(QStringLiteral("lastPlayed"), nowMs);
    if (!slot.contains(QStringLiteral("firstPlayed"))) slot.insert(QStringLiteral("firstPlayed"), nowMs);
  } else if (state == QLatin1String("failed")) {
    slot.insert(QStringLiteral("failed"), true);
  }
  slot.insert(QStringLiteral("state"), state);
}

QString closedAdSlotOutcome(const QJsonObject& slot) {
  if (slot.value(QStringLiteral("plays")).toInteger() >= 1)
    return slot.value(QStringLiteral("reachedEnd")).toBool() ? QStringLiteral("completed")
                                                             : QStringLiteral("interrupted");
  return slot.value(QStringLiteral("failed")).toBool() ? QStringLiteral("failed") : QStringLiteral("skipped");
}

void closeAbandonedAdSlot(QJsonObject& slot) {
  slot.insert(QStringLiteral("outcome"), slot.value(QStringLiteral("reachedEnd")).toBool()
                                             ? QStringLiteral("completed")
                                             : QStringLiteral("interrupted"));
  slot.insert(QStringLiteral("reason"), QStringLiteral("Process ended before slot completion"));
}

}  // namespace kolo::qtquick
