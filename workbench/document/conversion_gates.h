// The rules by which a conversion review may be acknowledged and staged.
#pragma once

#include <QVariant>
#include <QVariantMap>

namespace sonmill {

// 512 frames a page, at least one page.
qint64 compatibilityPageCount(const QVariantMap& report);

// A plan as it is compared and staged: its "page" only turns the review.
QVariantMap compatibilityPlanWithoutPage(QVariantMap plan);

// Exactly 64 bytes, as the value converts to bytes.
bool approvedHashAcceptable(const QVariant& hash);

}  // namespace sonmill
