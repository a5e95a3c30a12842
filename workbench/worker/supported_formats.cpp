#include "worker/supported_formats.h"

#include <QFileInfo>

namespace sonmill {

const QStringList& supportedExtensions() {
  static const QStringList extensions{
      "mp3", "flac", "m4a", "m4b", "mp4", "aac", "wav", "wave", "aif",  "aiff", "aifc", "ogg", "oga", "opus", "spx",
      "ape", "mpc",  "mp+", "wv",  "wma", "asf", "caf", "dsf",  "dff", "mp2",  "ac3",  "eac3", "ec3", "tta",  "tak"};
  return extensions;
}

QString elementaryFormatLabel(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "mp3") return QStringLiteral("MP3");
  if (suffix == "mp2") return QStringLiteral("MP2");
  if (suffix == "tta") return QStringLiteral("TTA");
  if (suffix == "ac3") return QStringLiteral("AC3");
  if (suffix == "eac3" || suffix == "ec3") return QStringLiteral("EAC3");
  return {};
}

bool isElementaryFrameFormat(const QString& formatLabel) {
  return formatLabel == "MP3" || formatLabel == "MP2" || formatLabel == "AC3" || formatLabel == "EAC3" ||
         formatLabel == "TTA";
}

}  // namespace sonmill
