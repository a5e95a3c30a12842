// Reading one small file of the kernel's sysfs or proc trees.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct SysfsAttribute {
  std::optional<QByteArray> bytes;  // nothing when it could not be read
  int error = 0;                    // errno of the failure
};

// At most 64 KiB (an EDID with all its extension blocks fits); anything but
// a regular file is refused without blocking.
SysfsAttribute readSysfsAttribute(const QString& path);

// The attribute's text trimmed, or nothing.
std::optional<QByteArray> readSysfsText(const QString& path);

// The last component of the link at `path` ("i915" for a driver link), or
// empty text when it is no link.
QString sysfsLinkName(const QString& path);
