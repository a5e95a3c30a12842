#include "remote/singer_web_page.h"

#include <QFile>

namespace kolo::qtquick {

QByteArray singerWebPageHtml() {
  static const QByteArray page = [] {
    QFile file(QStringLiteral(":/remote/singer_web_page.html"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  return page;
}

}  // namespace kolo::qtquick
