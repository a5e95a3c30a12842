#include "update_snapshot/retained_settings.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kolo::update_snapshot {
namespace {

// An export written entry by entry, so a test can forge any field.
QByteArray exportBytes(qint32 schema, quint32 count, const std::function<void(QDataStream&)>& entries = {}) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << schema << count;
  if (entries) entries(out);
  return bytes;
}

QByteArray withEntry(QByteArray bytes, const QString& key, const QVariant& value) {
  QDataStream out(&bytes, QIODevice::Append);
  out.setVersion(QDataStream::Qt_6_0);
  out << key << value;
  return bytes;
}

QByteArray keyBytes(const QString& key) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << key;
  return bytes;
}

// A variant whose list claims 0xFFFFFFFF elements and holds none.
QByteArray forgedListVariant(QMetaType type) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << quint32(type.id()) << quint8(0) << quint32(0xFFFFFFFF);
  return bytes;
}

class RetainedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QSettings store() const { return QSettings(dir_.filePath("store.ini"), QSettings::IniFormat); }
  QTemporaryDir dir_;
};

TEST_F(RetainedSettingsTest, AnEmptyStoreExportsAsSchemaAndZeroCount) {
  QSettings empty = store();
  QByteArray bytes;
  QString message;
  ASSERT_TRUE(exportRetainedSettings(empty, bytes, message)) << message.toStdString();
  EXPECT_EQ(bytes, QByteArray::fromHex("0000000100000000"));
  RetainedSettings read{{"stale", 1}};
  ASSERT_TRUE(readRetainedSettings(bytes, read, message));
  EXPECT_TRUE(read.isEmpty());
}

TEST_F(RetainedSettingsTest, ValuesOfEveryKindReadBackWithTheirTypes) {
  QSettings written = store();
  written.setValue("updates/enabled", true);
  written.setValue("updates/channel", "stable");
  written.setValue("layout/size", 12);
  written.setValue("shortcuts/list", QStringList{"a", "b"});
  written.setValue("blob", QByteArray("\0\1\2", 3));
  written.setValue("nested/map", QVariantMap{{"x", 1.5}});
  QByteArray bytes;
  QString message;
  ASSERT_TRUE(exportRetainedSettings(written, bytes, message)) << message.toStdString();
  RetainedSettings read;
  ASSERT_TRUE(readRetainedSettings(bytes, read, message)) << message.toStdString();
  ASSERT_EQ(read.keys(), written.allKeys());
  for (const QString& key : written.allKeys()) EXPECT_EQ(read.value(key), written.value(key)) << key.toStdString();
}

TEST(ReadRetainedSettings, RefusesForgedAndMalformedExports) {
  const QByteArray one = exportBytes(1, 1);
  const QByteArray two = exportBytes(1, 2);
  const QString schema = "Retained settings schema or count is invalid";
  const QString entry = "Retained settings entry is invalid";
  const struct {
    const char* name;
    QByteArray bytes;
    QString message;
  } cases[] = {
      {"over 32 MiB", QByteArray(kRetainedSettingsMaxBytes + 1, '\0'), "Retained settings exceed their limits"},
      {"empty", QByteArray(), schema},
      {"schema 2", exportBytes(2, 0), schema},
      {"count 10001", exportBytes(1, 10001), schema},
      {"negative count", exportBytes(1, 0xFFFFFFFF), schema},
      {"fewer entries than counted", withEntry(two, "a", 1), entry},
      {"same key twice", withEntry(withEntry(two, "a", 1), "a", 2), entry},
      {"empty key", withEntry(one, "", 1), entry},
      {"key with NUL", withEntry(one, QString("a") + QChar(u'\0'), 1), entry},
      {"key of 4097 units", withEntry(one, QString(4097, 'k'), 1), entry},
      {"invalid value", withEntry(one, "a", QVariant()), entry},
      {"forged string list count", one + keyBytes("a") + forgedListVariant(QMetaType::fromType<QStringList>()), entry},
      {"forged variant list count", one + keyBytes("a") + forgedListVariant(QMetaType::fromType<QVariantList>()), entry},
      {"one byte after the last entry", withEntry(one, "a", 1) + '\0', "Retained settings contain trailing data"},
  };
  for (const auto& c : cases) {
    RetainedSettings read{{"stale", 1}};
    QString message;
    EXPECT_FALSE(readRetainedSettings(c.bytes, read, message)) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_TRUE(read.isEmpty()) << c.name;
  }
  RetainedSettings read;
  QString message;
  EXPECT_TRUE(readRetainedSettings(withEntry(one, QString(4096, 'k'), 1), read, message)) << "4096 units is the limit";
}

}  // namespace
}  // namespace kolo::update_snapshot
