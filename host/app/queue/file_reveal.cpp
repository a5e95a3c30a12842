#include "queue/file_reveal.h"

#include <QFileInfo>

namespace kolo::queue {

QString revealTarget(const QString& mediaPath) {
  if (mediaPath.isEmpty()) return {};
  const QFileInfo info(mediaPath);
  return info.exists() ? info.absoluteFilePath() : info.absolutePath();
}

}  // namespace kolo::queue
