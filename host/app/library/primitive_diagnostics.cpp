#include "library/primitive_diagnostics.h"

#include <QJsonArray>

#include <cmath>

namespace kolo::qtquick {
namespace {

constexpr int kTargetKinds = 47;
constexpr int kReasonKinds = 10;

bool isCount(const QJsonValue& value) {
  if (!value.isDouble()) return false;
  const double number = value.toDouble();
  return std::isfinite(number) && number >= 0 && std::floor(number) == number;
}

}  // namespace

QJsonObject summarizePrimitiveDiagnostics(const QJsonObject& holder) {
  const QJsonObject report = holder.value(QStringLiteral("primitiveDiagnostics")).toObject();
  QJsonObject summary;
  for (const char* key : {"rejected", "target", "reason", "offset", "length", "expected", "actual", "record"}) {
    const QJsonValue value = report.value(QLatin1String(key));
    if (!isCount(value)) return {};
    summary.insert(QLatin1String(key), value);
  }
  const double target = summary.value(QStringLiteral("target")).toDouble();
  const double reason = summary.value(QStringLiteral("reason")).toDouble();
  if (summary.value(QStringLiteral("rejected")).toDouble() == 0 || target < 1 || target > kTargetKinds ||
      reason < 1 || reason > kReasonKinds) {
    return {};
  }
  const QJsonArray byTarget = report.value(QStringLiteral("byTarget")).toArray();
  const qsizetype entries = byTarget.size();
  if (!(entries == 10 || (entries >= 30 && entries <= kTargetKinds)) || target > entries) return {};
  for (const QJsonValue& count : byTarget) {
    if (!isCount(count)) return {};
  }
  summary.insert(QStringLiteral("byTarget"), byTarget);
  return summary;
}

}  // namespace kolo::qtquick
