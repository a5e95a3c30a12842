// An INI settings file in a temporary folder. QSettings caches a file per
// path within a process, so what is really on disk is read through a fresh
// copy of the file.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kolo::qtquick::testing {

class IniStore {
 public:
  IniStore() = default;
  explicit IniStore(const QVariantMap& values) {
    QSettings store(path(), QSettings::IniFormat);
    for (auto value = values.cbegin(); value != values.cend(); ++value) store.setValue(value.key(), value.value());
  }
  static std::unique_ptr<IniStore> fromText(const QByteArray& text) {
    auto store = std::make_unique<IniStore>();
    QFile file(store->path());
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return store;
  }

  QString path() const { return dir_.filePath(QStringLiteral("store.ini")); }
  std::unique_ptr<QSettings> open() const { return std::make_unique<QSettings>(path(), QSettings::IniFormat); }

  // What a new process would read.
  std::unique_ptr<QSettings> reread() {
    lastCopy_ = dir_.filePath(QStringLiteral("copy-%1.ini").arg(++copies_));
    QFile::copy(path(), lastCopy_);
    return std::make_unique<QSettings>(lastCopy_, QSettings::IniFormat);
  }
  const QString& lastCopy() const { return lastCopy_; }

  static QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QByteArray bytes() const { return bytesOf(path()); }
  QDateTime modified() const { return QFileInfo(path()).fileTime(QFileDevice::FileModificationTime); }

 private:
  QTemporaryDir dir_;
  int copies_ = 0;
  QString lastCopy_;
};

}  // namespace kolo::qtquick::testing
