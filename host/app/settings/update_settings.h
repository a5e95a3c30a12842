// The update controller's two keys.
#pragma once

#include <QSettings>
#include <QString>

namespace kolo::qtquick {

struct UpdateSettings {
  bool enabled = false;
  QString channel = QStringLiteral("stable");
};

// The channel is lower-cased, not trimmed: anything but "private" is "stable".
UpdateSettings readUpdateSettings(const QSettings& store);
void writeUpdateSettings(QSettings& store, const UpdateSettings& settings);

}  // namespace kolo::qtquick
