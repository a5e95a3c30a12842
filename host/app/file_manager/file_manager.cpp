#include "file_manager/file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kolo::qtquick {
namespace {

void openFolders(const QStringList& targets) {
  for (const QString& folder : distinctFolders(targets)) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace

QStringList distinctFolders(const QStringList& targets) {
  QStringList folders;
  for (const QString& target : targets) {
    const QFileInfo info(target);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!folders.contains(folder)) folders.append(folder);
  }
  return folders;
}

void showInFileManager(const QStringList& targets) {
  if (targets.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    openFolders(targets);
    return;
  }
  QStringList uris;
  for (const QString& target : targets) uris.append(QUrl::fromLocalFile(target).toString());
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << uris << QString();
  // Asynchronous, so a slow file manager never stalls the window.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [targets](QDBusPendingCallWatcher* self) {
    if (self->isError()) openFolders(targets);
    self->deleteLater();
  });
}

}  // namespace kolo::qtquick
