#include "update_snapshot/retained_settings.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>

#include <new>

namespace kolo::update_snapshot {
namespace {

constexpr qint32 kSchema = 1;
constexpr int kMaxKeyLength = 4096;

QString entryInvalid() { return QStringLiteral("Retained settings entry is invalid"); }

bool acceptableKey(const QString& key, const RetainedSettings& seen) {
  return !key.isEmpty() && key.size() <= kMaxKeyLength && !key.contains(QChar(u'\0')) && !seen.contains(key);
}

bool readEntries(QDataStream& in, quint32 count, RetainedSettings& read, QString& message) {
  for (quint32 i = 0; i < count; ++i) {
    QString key;
    QVariant value;
    in >> key >> value;
    if (in.status() != QDataStream::Ok || !acceptableKey(key, read) || !value.isValid()) {
      message = entryInvalid();
      return false;
    }
    read.insert(key, value);
  }
  return true;
}

}  // namespace

bool readRetainedSettings(const QByteArray& bytes, RetainedSettings& settings, QString& message) {
  settings.clear();
  if (bytes.size() > kRetainedSettingsMaxBytes) {
    message = QStringLiteral("Retained settings exceed their limits");
    return false;
  }
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  qint32 schema = 0;
  quint32 count = 0;
  in >> schema >> count;
  if (in.status() != QDataStream::Ok || schema != kSchema || count > kRetainedSettingsMaxKeys) {
    message = QStringLiteral("Retained settings schema or count is invalid");
    return false;
  }
  RetainedSettings read;
  // A forged list or map count inside a value makes the stream reserve that
  // many elements before it reads any of them.
  try {
    if (!readEntries(in, count, read, message)) return false;
  } catch (const std::bad_alloc&) {
    message = entryInvalid();
    return false;
  }
  if (!in.atEnd()) {
    message = QStringLiteral("Retained settings contain trailing data");
    return false;
  }
  settings = std::move(read);
  return true;
}

bool exportRetainedSettings(QSettings& store, QByteArray& bytes, QString& message) {
  bytes.clear();
  store.sync();
  const QStringList keys = store.allKeys();
  if (store.status() != QSettings::NoError || keys.size() > kRetainedSettingsMaxKeys) {
    message = QStringLiteral("Could not export update settings");
    return false;
  }
  {
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kSchema << static_cast<quint32>(keys.size());
    for (const QString& key : keys) {
      out << key << store.value(key);
      if (bytes.size() > kRetainedSettingsMaxBytes) break;
    }
    if (out.status() != QDataStream::Ok || bytes.size() > kRetainedSettingsMaxBytes) {
      message = QStringLiteral("Update settings export exceeded its limits");
      return false;
    }
  }
  RetainedSettings retained;
  if (!readRetainedSettings(bytes, retained, message)) return false;
  if (retained.size() != keys.size()) {
    message = QStringLiteral("Retained update settings did not round trip");
    return false;
  }
  for (const QString& key : keys) {
    const QVariant current = store.value(key);
    const QVariant kept = retained.value(key);
    if (current.metaType() != kept.metaType() || current != kept) {
      message = QStringLiteral("Retained update settings changed during serialization");
      return false;
    }
  }
  return true;
}

}  // namespace kolo::update_snapshot
