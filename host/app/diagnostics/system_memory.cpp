#include "diagnostics/system_memory.h"

#include "diagnostics/sysfs_attribute.h"

#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

QString machineName() {
  struct utsname name {};
  return ::uname(&name) == 0 ? QString::fromLatin1(name.machine) : QString();
}

}  // namespace

QString processorArchitectureName(const QString& machine) {
  static const QRegularExpression x86(QStringLiteral("^i.86$"));
  if (machine == QLatin1String("x86_64")) return QStringLiteral("x64");
  if (x86.match(machine).hasMatch()) return QStringLiteral("x86");
  if (machine == QLatin1String("aarch64")) return QStringLiteral("arm64");
  if (machine.startsWith(QLatin1String("arm"))) return QStringLiteral("arm");
  return QStringLiteral("unknown");
}

QJsonObject memoryStatusJson(const QByteArray& meminfo) {
  QHash<QByteArray, quint64> kibibytes;
  for (const QByteArray& line : meminfo.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    QByteArray value = line.mid(colon + 1).trimmed();
    if (value.endsWith(" kB")) value.chop(3);
    bool ok = false;
    const quint64 number = value.toULongLong(&ok);
    if (ok) kibibytes.insert(line.left(colon), number);
  }
  const char* const needed[] = {"MemTotal", "MemAvailable", "SwapTotal", "SwapFree"};
  for (const char* key : needed)
    if (!kibibytes.contains(key)) return {};
  const quint64 total = kibibytes.value("MemTotal");
  const quint64 available = std::min(kibibytes.value("MemAvailable"), total);
  if (total == 0) return {};
  const auto bytes = [](quint64 kib) { return QString::number(kib * 1024); };
  return {{"memoryLoadPercent", static_cast<int>(std::lround(100.0 * double(total - available) / double(total)))},
          {"totalPhysicalBytes", bytes(total)},
          {"availablePhysicalBytes", bytes(available)},
          {"totalPageFileBytes", bytes(total + kibibytes.value("SwapTotal"))},
          {"availablePageFileBytes", bytes(available + kibibytes.value("SwapFree"))}};
}

QJsonObject readSystemMemory(const QString& meminfoPath) {
  const auto meminfo = readSysfsAttribute(meminfoPath).bytes;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return {{"nativeProcessorArchitecture", processorArchitectureName(machineName())},
          {"logicalProcessorCount", static_cast<qint64>(::sysconf(_SC_NPROCESSORS_ONLN))},
          {"pageSizeBytes", static_cast<qint64>(pageSize)},
          {"allocationGranularityBytes", static_cast<qint64>(pageSize)},
          {"memory", meminfo ? memoryStatusJson(*meminfo) : QJsonObject()},
          {"qtProductName", QSysInfo::prettyProductName()},
          {"qtKernelVersion", QSysInfo::kernelVersion()}};
}
