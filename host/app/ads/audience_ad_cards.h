// Scheduled audience ad cards: the card record, the normalisation of any
// offered list (partly by the core), and the map and JSON forms.
#pragma once

#include "text_boundary/text_boundary.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::qtquick {

inline constexpr int kMaxAudienceAdCards = 128;

struct AudienceAdCard {
  QString id;
  bool enabled = true;
  QString title;
  QString placement = QStringLiteral("fullscreen");
  QString mediaType = QStringLiteral("text");
  QString startTime;
  QString endTime;
  QList<int32_t> daysOfWeek;
  QString text;
  QString mediaPath;
  int32_t durationSeconds = 0;
};

// Maps only, at most 128 of them, in order; other elements are skipped.
QList<AudienceAdCard> normalizeAudienceAdCards(const QVariantList& list);
// `position` counts the maps accepted before this one.
kolo::core::AdItemInput makeAudienceAdCardInput(const QVariantMap& map, int position);
AudienceAdCard audienceAdCardFromNormalized(const kolo::core::AdItem& item);

QVariantMap audienceAdCardToMap(const AudienceAdCard& card);
QVariantList audienceAdCardsToVariantList(const QList<AudienceAdCard>& cards);
// A JSON array of the cards' map forms; Qt writes each object's keys ascending.
QByteArray audienceAdCardsToJson(const QVariantList& cardMaps, QJsonDocument::JsonFormat format);
QByteArray audienceAdCardsToJson(const QList<AudienceAdCard>& cards, QJsonDocument::JsonFormat format);
// Same length and equal map forms position by position: a reorder differs.
bool sameAudienceAdCards(const QVariantList& a, const QVariantList& b);

}  // namespace kolo::qtquick
