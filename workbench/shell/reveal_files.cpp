#include "shell/reveal_files.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace sonmill {
namespace {

void openFolders(const QStringList& paths) {
  for (const QString& folder : distinctFolders(paths)) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace

QStringList distinctFolders(const QStringList& paths) {
  QStringList folders;
  for (const QString& path : paths) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!folders.contains(folder)) folders.append(folder);
  }
  return folders;
}

void revealInFileManager(const QStringList& paths) {
  if (paths.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    openFolders(paths);
    return;
  }
  QStringList uris;
  for (const QString& path : paths) uris.append(QUrl::fromLocalFile(path).toString());
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowItems");
  call << uris << QString();
  // Asynchronous, so a slow file manager never stalls the window.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [paths](QDBusPendingCallWatcher* self) {
    if (self->isError()) openFolders(paths);
    self->deleteLater();
  });
}

}  // namespace sonmill
