#include "settings/setting_if_changed.h"

#include <QStringList>
#include <QVariantList>

namespace kolo::qtquick {
namespace {

bool isList(const QVariant& value) {
  const int type = value.metaType().id();
  return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

// The stored value as a list, undoing the INI forms of short lists.
QVariantList storedAsList(const QVariant& stored) {
  switch (stored.metaType().id()) {
    case QMetaType::UnknownType:
      return {};
    case QMetaType::QString:
      return {stored};
    default:
      return stored.toList();
  }
}

bool scalarEquals(QVariant stored, const QVariant& value) {
  if (stored.metaType() != value.metaType() && !stored.convert(value.metaType())) return false;
  return stored == value;
}

bool listEquals(const QVariant& stored, const QVariant& value) {
  // Ten thousand tracks compare without a variant per entry.
  if (stored.metaType().id() == QMetaType::QStringList && value.metaType().id() == QMetaType::QStringList) {
    return stored.toStringList() == value.toStringList();
  }
  const QVariantList have = storedAsList(stored);
  const QVariantList want = value.toList();
  if (have.size() != want.size()) return false;
  for (qsizetype i = 0; i < have.size(); ++i) {
    if (!scalarEquals(have[i], want[i])) return false;
  }
  return true;
}

}  // namespace

bool storedSettingEquals(const QSettings& store, const QString& key, const QVariant& value) {
  if (!store.contains(key)) return false;
  const QVariant stored = store.value(key);
  if (isList(value)) return listEquals(stored, value);
  if (!stored.isValid()) return !value.isValid();
  return scalarEquals(stored, value);
}

bool setSettingIfChanged(QSettings& store, const QString& key, const QVariant& value) {
  if (storedSettingEquals(store, key, value)) return false;
  store.setValue(key, value);
  return true;
}

}  // namespace kolo::qtquick
