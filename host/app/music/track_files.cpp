#include "music/track_files.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>

#include "settings/settings_values.h"

namespace kolo::music {

QString fillerLocalPath(const QString& pathOrAddress) {
  const QString trimmed = pathOrAddress.trimmed();
  const QUrl address(trimmed);
  return address.isValid() && address.isLocalFile() ? address.toLocalFile() : trimmed;
}

QStringList supportedAudioNameFilters() {
  QStringList filters;
  for (int i = 0; i < kolo_filler_extension_count(); ++i)
    filters << QStringLiteral("*.%1").arg(QString::fromUtf8(kolo_filler_extension(static_cast<uint32_t>(i))));
  return filters;
}

bool isSupportedFillerExtension(const QString& suffix) {
  for (int i = 0; i < kolo_filler_extension_count(); ++i)
    if (suffix.compare(QString::fromUtf8(kolo_filler_extension(static_cast<uint32_t>(i))), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QVariantMap scanFillerFolder(const QString& folder, const std::function<bool()>& cancelled) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return {{QStringLiteral("error"), QStringLiteral("Music folder is unavailable")}};
  QStringList paths;
  const int limit = kolo_max_list_items();
  QDirIterator it(folder, supportedAudioNameFilters(), QDir::Files | QDir::Readable | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (paths.size() < limit && !(cancelled && cancelled()) && it.hasNext())
    paths.append(QFileInfo(it.next()).absoluteFilePath());
  return {{QStringLiteral("tracks"), paths}};
}

QVariantMap checkFillerTrack(const QString& pathOrAddress) {
  const QString path = fillerLocalPath(pathOrAddress);
  std::error_code error;
  const auto kind = path.isEmpty() ? std::filesystem::file_type::none
                                   : std::filesystem::symlink_status(path.toStdString(), error).type();
  const QFileInfo info(path);
  if (kind != std::filesystem::file_type::regular || !info.isReadable())
    return {{QStringLiteral("error"), QStringLiteral("Music track is unavailable")}};
  if (!isSupportedFillerExtension(info.suffix()))
    return {{QStringLiteral("error"), QStringLiteral("Unsupported Music audio format")}};
  return {{QStringLiteral("path"), info.absoluteFilePath()}};
}

}  // namespace kolo::music
