// Each settings test runs with its own settings store, portable document and
// data root, all inside one temporary folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root_.filePath(QStringLiteral("config")));
    QCoreApplication::setOrganizationName(QStringLiteral("KoloTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Settings%1").arg(++serial_));
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.filePath(QStringLiteral("data")).toUtf8());
    qputenv("KOLO_PORTABLE_SETTINGS_PATH", portablePath().toUtf8());
  }
  void TearDown() override {
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
    qunsetenv("KOLO_PORTABLE_SETTINGS_PATH");
  }

  QString portablePath() const { return root_.filePath(QStringLiteral("portable/kolo.json")); }
  static QString storePath() { return QSettings().fileName(); }

  static QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // QSettings caches by path within a process: read what is on disk through a copy.
  QVariant storedValue(const QString& key) {
    const QString copy = root_.filePath(QStringLiteral("copy-%1.conf").arg(++copies_));
    QFile::copy(storePath(), copy);
    return QSettings(copy, QSettings::IniFormat).value(key);
  }

  QTemporaryDir root_;
  int copies_ = 0;
  static inline int serial_ = 0;
};

}  // namespace kolo::qtquick
