#include "queue/file_reveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace kolo::queue {

QString revealTarget(const QString& mediaPath) {
  if (mediaPath.isEmpty()) return {};
  const QFileInfo info(mediaPath);
  return info.exists() ? info.absoluteFilePath() : info.absolutePath();
}

void showInFileManager(const QStringList& targets) {
  if (targets.isEmpty()) return;
  QStringList uris;
  for (const QString& target : targets) uris.append(QUrl::fromLocalFile(target).toString());
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << uris << QString();
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
  if (reply.type() == QDBusMessage::ReplyMessage) return;
  // Never one player per file: each folder once.
  QSet<QString> opened;
  for (const QString& target : targets) {
    const QFileInfo info(target);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (opened.contains(folder)) continue;
    opened.insert(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  }
}

}  // namespace kolo::queue
