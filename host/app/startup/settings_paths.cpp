#include "startup/settings_paths.h"

#include "private_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kolo::qtquick {
namespace {

QString portableVariable() { return QString::fromLocal8Bit(qgetenv("KOLO_PORTABLE_SETTINGS_PATH")).trimmed(); }

QString firstNonEmpty(std::initializer_list<QString> candidates) {
  for (const QString& candidate : candidates) {
    if (!candidate.isEmpty()) return candidate;
  }
  return {};
}

}  // namespace

QString portableSettingsPath() {
  const QString variable = portableVariable();
  if (!variable.isEmpty()) return QFileInfo(variable).absoluteFilePath();
  QString base = firstNonEmpty({QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)});
  // Never the shared temporary folder itself: another user could plant the file.
  if (base.isEmpty()) base = perUserTemporaryFolder();
  return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("Kolo/kolo.json"));
}

QString profileSecurityPath(const QString& preferredFolder) {
  const QString name = QStringLiteral("profile-security.kolo");
  const QString variable = portableVariable();
  if (!variable.isEmpty()) return QFileInfo(QFileInfo(variable).absoluteFilePath()).dir().filePath(name);
  const QString folder = firstNonEmpty({preferredFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
                                        QDir::homePath()});
  return QDir(folder).filePath(name);
}

}  // namespace kolo::qtquick
