#include "diagnostics/display_paths.h"

#include "diagnostics/device_signals.h"
#include "diagnostics/edid.h"
#include "diagnostics/sysfs_attribute.h"
#include "media/regular_file.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace {

constexpr int kWalkAttempts = 3;
constexpr int kConfigurationChanged = 122;  // the insufficient-buffer code callers know

QString drmFolder(const QString& sysfsRoot) { return sysfsRoot + QStringLiteral("/class/drm"); }

// Entry names of `folder`, or nothing with the reason in `error`.
std::optional<QStringList> listFolder(const QString& folder, int& error) {
  const auto directory = kolo::core::openDirectory(QFile::encodeName(folder).toStdString());
  if (!directory) {
    error = errno;
    return std::nullopt;
  }
  QStringList names;
  while (const dirent* entry = ::readdir(directory.get())) names.append(QFile::decodeName(entry->d_name));
  return names;
}

QJsonArray statusRow(int error) {
  return {QJsonObject{{"status", "unavailable"}, {"win32Error", error}}};
}

bool vanished(int error) { return error == ENOENT || error == ENODEV; }

enum class Connector { Active, Inactive, Vanished };

Connector connectorState(const QString& connectorPath) {
  const struct {
    const char* attribute;
    QByteArray expected;
  } checks[] = {{"/status", "connected"}, {"/enabled", "enabled"}};
  for (const auto& check : checks) {
    const SysfsAttribute read = readSysfsAttribute(connectorPath + QLatin1String(check.attribute));
    if (!read.bytes) return vanished(read.error) ? Connector::Vanished : Connector::Inactive;
    if (read.bytes->trimmed() != check.expected) return Connector::Inactive;
  }
  return Connector::Active;
}

QJsonObject displayPathRow(int index, const QString& name, const QString& connectorPath) {
  const SysfsAttribute edid = readSysfsAttribute(connectorPath + QStringLiteral("/edid"));
  const EdidFacts facts = parseEdid(edid.bytes.value_or(QByteArray()));
  return {{"index", index},
          {"active", true},
          {"sourceName", name},
          {"monitorFriendlyName", facts.monitorName},
          {"monitorDevicePath", connectorPath},
          {"outputTechnology", outputTechnologyOfConnector(name)},
          {"rotation", 1},
          {"scaling", 1},
          {"refreshRateNumerator", facts.refreshNumerator},
          {"refreshRateDenominator", facts.refreshDenominator}};
}

std::optional<quint32> readHexNumber(const QString& path) {
  const auto text = readSysfsText(path);
  if (!text) return std::nullopt;
  bool ok = false;
  const quint32 value = text->toUInt(&ok, 16);  // "0x8086"
  return ok ? std::optional<quint32>(value) : std::nullopt;
}

// The decimal byte count of the attribute, or "0".
QString decimalBytes(const QString& path) {
  const auto text = readSysfsText(path);
  bool ok = false;
  const qulonglong value = text ? text->toULongLong(&ok) : 0;
  return QString::number(ok ? value : 0);
}

std::optional<QJsonObject> adapterRow(int ordinal, const QString& cardPath) {
  const QString device = cardPath + QStringLiteral("/device");
  struct stat status {};
  if (::stat(QFile::encodeName(device).constData(), &status) != 0) return std::nullopt;
  const bool pci = sysfsLinkName(device + QStringLiteral("/subsystem")) == QLatin1String("pci");
  PciIds ids;
  if (pci) {
    const auto vendor = readHexNumber(device + QStringLiteral("/vendor"));
    const auto deviceId = readHexNumber(device + QStringLiteral("/device"));
    if (!vendor || !deviceId) return std::nullopt;
    ids.vendorId = *vendor;
    ids.deviceId = *deviceId;
    ids.revision = readHexNumber(device + QStringLiteral("/revision")).value_or(0);
    const quint32 subsystemVendor = readHexNumber(device + QStringLiteral("/subsystem_vendor")).value_or(0);
    const quint32 subsystemDevice = readHexNumber(device + QStringLiteral("/subsystem_device")).value_or(0);
    ids.subsystemId = (subsystemDevice << 16) | (subsystemVendor & 0xFFFF);
  }
  return QJsonObject{{"index", ordinal},
                     {"description", sysfsLinkName(device + QStringLiteral("/driver"))},
                     {"hardwareId", pciHardwareId(ids)},
                     {"vendorId", static_cast<qint64>(ids.vendorId)},
                     {"deviceId", static_cast<qint64>(ids.deviceId)},
                     {"subsystemId", static_cast<qint64>(ids.subsystemId)},
                     {"revision", static_cast<qint64>(ids.revision)},
                     {"dedicatedVideoMemoryBytes", decimalBytes(device + QStringLiteral("/mem_info_vram_total"))},
                     {"dedicatedSystemMemoryBytes", "0"},
                     {"sharedSystemMemoryBytes", "0"},
                     {"software", !pci}};
}

}  // namespace

QString upperHex(quint32 value, int width) {
  return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

QString pciHardwareId(const PciIds& ids) {
  return QStringLiteral("PCI\\VEN_%1&DEV_%2&SUBSYS_%3&REV_%4")
      .arg(upperHex(ids.vendorId, 4), upperHex(ids.deviceId, 4), upperHex(ids.subsystemId, 8),
           upperHex(ids.revision, 2));
}

int outputTechnologyOfConnector(const QString& connectorName) {
  static const QRegularExpression pattern(QStringLiteral("^card\\d+-(.+)-\\d+$"));
  const QRegularExpressionMatch match = pattern.match(connectorName);
  const QString type = match.hasMatch() ? match.captured(1) : QString();
  if (type == QLatin1String("HDMI-A")) return 5;
  if (type == QLatin1String("DP")) return 10;
  if (type.startsWith(QLatin1String("DVI"))) return 4;
  if (type == QLatin1String("VGA")) return 0;
  if (type == QLatin1String("eDP") || type == QLatin1String("LVDS")) return INT_MIN;
  return -1;
}

QJsonArray readDisplayPaths(const QString& sysfsRoot) {
  static const QRegularExpression connectorName(QStringLiteral("^card\\d+-.+$"));
  const QString drm = drmFolder(sysfsRoot);
  for (int attempt = 0; attempt < kWalkAttempts; ++attempt) {
    int error = 0;
    auto names = listFolder(drm, error);
    if (!names) return statusRow(error);
    names->sort();
    QJsonArray rows;
    bool restart = false;
    for (const QString& name : *names) {
      if (!connectorName.match(name).hasMatch()) continue;
      const QString path = drm + QLatin1Char('/') + name;
      const Connector state = connectorState(path);
      if (state == Connector::Vanished) {
        restart = true;
        break;
      }
      if (state == Connector::Active) rows.append(displayPathRow(static_cast<int>(rows.size()), name, path));
    }
    if (!restart) return rows;
  }
  return statusRow(kConfigurationChanged);
}

QJsonArray readGpuAdapters(QJsonArray* signalList, const QString& sysfsRoot) {
  static const QRegularExpression cardName(QStringLiteral("^card(\\d+)$"));
  const QString drm = drmFolder(sysfsRoot);
  QJsonArray rows;
  int error = 0;
  const auto names = listFolder(drm, error);
  if (!names) return rows;
  QList<int> ordinals;
  for (const QString& name : *names) {
    const QRegularExpressionMatch match = cardName.match(name);
    bool ok = false;
    const int ordinal = match.hasMatch() ? match.captured(1).toInt(&ok) : -1;
    if (ok) ordinals.append(ordinal);
  }
  std::sort(ordinals.begin(), ordinals.end());
  for (const int ordinal : ordinals) {
    const auto row = adapterRow(ordinal, drm + QStringLiteral("/card%1").arg(ordinal));
    if (!row) continue;
    rows.append(*row);
    if (signalList) signalList->append(gpuSignal(*row));
  }
  return rows;
}
