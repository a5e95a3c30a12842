// Per-card delivery totals of the ad slots and their CSV export.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QVariantList>

namespace kolo::qtquick {

// One map per card id, ordered by title without regard to case.
QVariantList adDeliveryTotals(const QJsonArray& records);

// The newest `count` records, newest first.
QVariantList adDeliveryHistory(const QJsonArray& records, int count = 50);

// UTF-8, CRLF, every data cell quoted and guarded against formulas: the
// per-card summary or one row per slot, oldest first.
QByteArray adDeliveryCsv(const QJsonArray& records, bool summary);

}  // namespace kolo::qtquick
