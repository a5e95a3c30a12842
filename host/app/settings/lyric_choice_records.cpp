#include "settings/lyric_choice_records.h"

#include "settings/setting_if_changed.h"
#include "text_boundary/text_boundary.h"

#include <QJsonDocument>

#include <algorithm>

namespace kolo::qtquick {
namespace {

const QString kGroup = QStringLiteral("lyrics/records");
const QString kPrefix = QStringLiteral("lyrics/records/");
constexpr qsizetype kRecordLimit = 4096;

}  // namespace

bool isLyricRecordId(const QString& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
           return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
         });
}

QByteArray lyricChoiceRecordJson(const QJsonObject& record) {
  const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Compact);
  const QByteArray kind = record.value(QLatin1String("kind")).toString().toUtf8();
  uint32_t flags = 0;
  if (record.value(QLatin1String("kind")).isString()) flags |= KOLO_LYRIC_KIND_IS_STRING;
  if (record.value(QLatin1String("language")).isString()) flags |= KOLO_LYRIC_LANGUAGE_IS_STRING;
  if (record.value(QLatin1String("description")).isString()) flags |= KOLO_LYRIC_DESCRIPTION_IS_STRING;
  const kolo_lyric_record_view view{nullptr,
                                    0,
                                    kind.constData(),
                                    static_cast<uint64_t>(kind.size()),
                                    static_cast<uint64_t>(record.value(QLatin1String("language")).toString().size()),
                                    static_cast<uint64_t>(json.size()),
                                    static_cast<uint32_t>(record.size()),
                                    flags};
  return kolo::core::lyricRecordsAdmissible({&view, 1}, false) ? json : QByteArray();
}

bool storeEmbeddedLyricChoice(QSettings& store, const QString& key, const std::optional<QJsonObject>& record,
                              const std::function<bool()>& confirm) {
  if (!key.startsWith(kPrefix) || !confirm || !isLyricRecordId(key.mid(kPrefix.size()))) return false;
  QByteArray json;
  if (record) {
    json = lyricChoiceRecordJson(*record);
    if (json.isEmpty()) return false;
    store.beginGroup(kGroup);
    const qsizetype stored = store.childKeys().size();
    store.endGroup();
    if (stored >= kRecordLimit && !store.contains(key)) return false;
  }
  const bool existed = store.contains(key);
  const QVariant previous = store.value(key);
  if (record)
    setSettingIfChanged(store, key, json);
  else
    store.remove(key);
  store.sync();
  bool confirmed = false;
  if (store.status() == QSettings::NoError) {
    try {
      confirmed = confirm();
    } catch (...) {
      confirmed = false;
    }
  }
  if (confirmed) return true;
  if (existed)
    store.setValue(key, previous);
  else
    store.remove(key);
  store.sync();
  return false;
}

}  // namespace kolo::qtquick
