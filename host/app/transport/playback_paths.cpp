#include "transport/playback_paths.h"

#include "paths/absolute_path.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kolo::transport {

bool isVideoMediaPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const char* video : {"mp4", "m4v", "mov", "mkv", "webm", "avi"})
    if (suffix == QLatin1String(video)) return true;
  return false;
}

bool isAbsoluteOrNetworkPath(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  // Built once; a function-local static is safe against concurrent first use.
  static const QRegularExpression drive(QStringLiteral(R"(^(?:[A-Za-z]:[\\/]|[\\/]{2}))"));
  return drive.match(trimmed).hasMatch() || kolo::core::isAbsoluteLocalPath(trimmed.toStdString());
}

}  // namespace kolo::transport
