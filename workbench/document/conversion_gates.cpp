#include "document/conversion_gates.h"

#include <QByteArray>

#include <algorithm>

namespace sonmill {

qint64 compatibilityPageCount(const QVariantMap& report) {
  constexpr qint64 kFramesPerPage = 512;
  const qint64 frames = report.value("frameCount").toLongLong();
  return std::max<qint64>(1, frames / kFramesPerPage + (frames % kFramesPerPage > 0 ? 1 : 0));
}

QVariantMap compatibilityPlanWithoutPage(QVariantMap plan) {
  plan.remove(QStringLiteral("page"));
  return plan;
}

bool approvedHashAcceptable(const QVariant& hash) { return hash.toByteArray().size() == 64; }

}  // namespace sonmill
