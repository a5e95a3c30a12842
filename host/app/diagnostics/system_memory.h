// The processor and memory facts of the inventory's "system" object.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

inline const QString kMeminfoPath = QStringLiteral("/proc/meminfo");

// The system object: architecture, processors, page size and granularity,
// memory (empty when `meminfoPath` cannot be read) and the toolkit's product
// name and kernel version.
QJsonObject readSystemMemory(const QString& meminfoPath = kMeminfoPath);

// "x64", "x86", "arm64", "arm" or "unknown" for a machine name as uname gives it.
QString processorArchitectureName(const QString& machine);

// The memory object from the text of /proc/meminfo; empty when one of
// MemTotal, MemAvailable, SwapTotal and SwapFree is missing or MemTotal is 0.
QJsonObject memoryStatusJson(const QByteArray& meminfo);
