// The active display paths and the graphics adapters, read from the kernel's
// DRM device tree under `sysfsRoot` (the real one is "/sys"). Rows keep the
// inventory's key names whatever system filled them.
#pragma once

#include <QJsonArray>
#include <QString>

inline const QString kSysfsRoot = QStringLiteral("/sys");

// One row per connected and enabled connector ("cardN-TYPE-M"), by name;
// the single status row {"status": "unavailable", "win32Error": errno} when
// the DRM folder cannot be listed, or 122 when connectors vanished during
// three walks in a row.
QJsonArray readDisplayPaths(const QString& sysfsRoot = kSysfsRoot);

// One row per "cardN" adapter, ordered by N; an adapter whose device cannot
// be read leaves a gap in the indexes. With `signalList`, one "gpu" device
// signal is appended per row.
QJsonArray readGpuAdapters(QJsonArray* signalList = nullptr, const QString& sysfsRoot = kSysfsRoot);

struct PciIds {
  quint32 vendorId = 0;
  quint32 deviceId = 0;
  quint32 subsystemId = 0;
  quint32 revision = 0;
};

// "PCI\VEN_8086&DEV_3E92&SUBSYS_xxxxxxxx&REV_02".
QString pciHardwareId(const PciIds& ids);
// Upper-case hexadecimal, zero-padded to at least `width` digits.
QString upperHex(quint32 value, int width);

// The output technology number of a connector name ("card0-HDMI-A-1" is 5).
int outputTechnologyOfConnector(const QString& connectorName);
