// Ad selection and delivery figures at their bounds: 128 cards, 2000 slots of
// 32 segments each.
#include "ads/ad_selection.h"
#include "ads/ad_slot.h"
#include "ads/ad_totals.h"
#include "ads/ad_tracking_file.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace kolo::qtquick {
namespace {

QVariantList cards(bool eligible) {
  QVariantList list;
  for (int i = 0; i < 128; ++i) {
    QVariantMap card = blankAudienceAdCard();
    card[QStringLiteral("id")] = QStringLiteral("card-%1").arg(i);
    card[QStringLiteral("title")] = QStringLiteral("Card %1").arg(i);
    card[QStringLiteral("text")] = QStringLiteral("Tonight only");
    card[QStringLiteral("startTime")] = QStringLiteral("00:00");
    card[QStringLiteral("endTime")] = QStringLiteral("23:59:59");
    card[QStringLiteral("enabled")] = eligible;
    list.append(card);
  }
  return list;
}

QJsonArray fullHistory() {
  QJsonArray records;
  for (int i = 0; i < kMaxAdTrackingSlots; ++i) {
    QJsonObject seed{{QStringLiteral("id"), QStringLiteral("card-%1").arg(i % 128)},
                     {QStringLiteral("title"), QStringLiteral("Card %1").arg(i % 128)},
                     {QStringLiteral("displayDeadline"), qint64(1734000020000)},
                     {QStringLiteral("scheduledAt"), qint64(1734000000000)},
                     {QStringLiteral("scheduledMs"), 20000}};
    QJsonObject slot = openedAdSlot(seed, QStringLiteral("2024-12-12T20:00:00 \u00b7 Friday"),
                                    QStringLiteral("0123456789abcdef:s:card:p:v:1734000000000"), 1734000000000,
                                    1734000120000);
    AdSlotCursor cursor{1734000000000, 0, 1734000120000, QStringLiteral("playing")};
    for (int s = 0; s < kMaxAdSlotSegments; ++s) {
      applyAdSlotState(slot, QStringLiteral("playing"), cursor.lastWallMs);
      accrueAdSlotTime(slot, cursor, cursor.lastWallMs + 500, cursor.lastMonotonicMs + 500);
    }
    slot.insert(QStringLiteral("outcome"), closedAdSlotOutcome(slot));
    records.append(slot);
  }
  return records;
}

// A steady refresh: the cards unchanged, the due and the window's card, and
// the window card's slot token.
void SteadyDueAndPeriodCard(benchmark::State& state) {
  const QVariantList list = cards(true);
  AdSlotRecordCache cache;
  for (auto _ : state) {
    const QDateTime now = QDateTime::currentDateTime();
    const std::vector<AdSlotRecord>& records = cache.recordsFor(list);
    benchmark::DoNotOptimize(selectAudienceAdCard(list, records, 120, 20, now, true, false));
    const AudienceAdSelection period = selectAudienceAdCard(list, records, 120, 0, now, false, false);
    benchmark::DoNotOptimize(adSlotToken(period.card, QStringLiteral("session"), {}, now.toMSecsSinceEpoch()));
  }
}
BENCHMARK(SteadyDueAndPeriodCard)->Unit(benchmark::kMillisecond);

void UpcomingNoneEligible(benchmark::State& state) {
  const QVariantList list = cards(false);
  const QDateTime now = QDateTime::currentDateTime();
  for (auto _ : state) benchmark::DoNotOptimize(upcomingAudienceAdSlotList(list, 10, 20, now));
}
BENCHMARK(UpcomingNoneEligible)->Unit(benchmark::kMillisecond);

void TotalsOfFullHistory(benchmark::State& state) {
  const QJsonArray records = fullHistory();
  for (auto _ : state) benchmark::DoNotOptimize(adDeliveryTotals(records));
}
BENCHMARK(TotalsOfFullHistory)->Unit(benchmark::kMillisecond);

// What the GUI thread does per save: the open slot's text and the document.
void SaveDocumentOfFullHistory(benchmark::State& state) {
  const QJsonArray records = fullHistory();
  QList<QByteArray> closed;
  for (qsizetype i = 0; i + 1 < records.size(); ++i) closed.append(adTrackingSlotJson(records[i].toObject()));
  const QJsonObject open = records.last().toObject();
  for (auto _ : state) {
    QList<QByteArray> texts = closed;
    texts.append(adTrackingSlotJson(open));
    benchmark::DoNotOptimize(adTrackingDocument(texts));
  }
}
BENCHMARK(SaveDocumentOfFullHistory)->Unit(benchmark::kMillisecond);

void SlotCsvOfFullHistory(benchmark::State& state) {
  const QJsonArray records = fullHistory();
  for (auto _ : state) benchmark::DoNotOptimize(adDeliveryCsv(records, false));
}
BENCHMARK(SlotCsvOfFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
