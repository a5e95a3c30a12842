#include "settings/lyric_choice_records.h"

#include "settings/setting_if_changed.h"
#include "text_boundary/text_boundary.h"

#include <QJsonDocument>

#include <algorithm>
#include <deque>
#include <vector>

namespace kolo::qtquick {
namespace {

const QString kGroup = QStringLiteral("lyrics/records");
const QString kPrefix = QStringLiteral("lyrics/records/");
constexpr qsizetype kRecordLimit = 4096;

// The bytes the core's record check looks at; the view points into them.
struct RecordCheck {
  QByteArray key;
  QByteArray kind;
  QByteArray json;
  kolo_lyric_record_view view{};

  RecordCheck(const QString& id, const QJsonObject& record)
      : key(id.toUtf8()),
        kind(record.value(QLatin1String("kind")).toString().toUtf8()),
        json(QJsonDocument(record).toJson(QJsonDocument::Compact)) {
    uint32_t flags = 0;
    if (record.value(QLatin1String("kind")).isString()) flags |= KOLO_LYRIC_KIND_IS_STRING;
    if (record.value(QLatin1String("language")).isString()) flags |= KOLO_LYRIC_LANGUAGE_IS_STRING;
    if (record.value(QLatin1String("description")).isString()) flags |= KOLO_LYRIC_DESCRIPTION_IS_STRING;
    view = {key.constData(),
            static_cast<uint64_t>(key.size()),
            kind.constData(),
            static_cast<uint64_t>(kind.size()),
            static_cast<uint64_t>(record.value(QLatin1String("language")).toString().size()),
            static_cast<uint64_t>(json.size()),
            static_cast<uint32_t>(record.size()),
            flags};
  }
  RecordCheck(const RecordCheck&) = delete;
  RecordCheck& operator=(const RecordCheck&) = delete;
};

QStringList storedRecordNames(QSettings& store) {
  store.beginGroup(kGroup);
  const QStringList names = store.childKeys();
  store.endGroup();
  return names;
}

}  // namespace

bool isLyricRecordId(const QString& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
           return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
         });
}

QByteArray lyricChoiceRecordJson(const QJsonObject& record) {
  const RecordCheck check(QString(), record);
  return kolo::core::lyricRecordsAdmissible({&check.view, 1}, false) ? check.json : QByteArray();
}

bool storeEmbeddedLyricChoice(QSettings& store, const QString& key, const std::optional<QJsonObject>& record,
                              const std::function<bool()>& confirm) {
  if (!key.startsWith(kPrefix) || !confirm || !isLyricRecordId(key.mid(kPrefix.size()))) return false;
  QByteArray json;
  if (record) {
    json = lyricChoiceRecordJson(*record);
    if (json.isEmpty()) return false;
    if (storedRecordNames(store).size() >= kRecordLimit && !store.contains(key)) return false;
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

QJsonObject lyricSelectionsJson(QSettings& store) {
  const QStringList names = storedRecordNames(store);
  if (names.size() > kRecordLimit) return {};
  QJsonObject selections;
  for (const QString& name : names) {
    if (!isLyricRecordId(name)) continue;
    const QJsonObject record = QJsonDocument::fromJson(store.value(kPrefix + name).toByteArray()).object();
    if (!lyricChoiceRecordJson(record).isEmpty()) selections.insert(name, record);
  }
  return selections;
}

bool applyLyricSelections(QSettings& store, const QJsonValue& selections) {
  if (selections.isUndefined()) return true;
  if (!selections.isObject()) return false;
  const QJsonObject members = selections.toObject();
  if (members.size() > kRecordLimit) return false;
  // A deque keeps each check's bytes where its view points.
  std::deque<RecordCheck> checks;
  for (auto member = members.begin(); member != members.end(); ++member) {
    if (!member->isObject()) return false;
    checks.emplace_back(member.key(), member->toObject());
  }
  if (!checks.empty()) {
    std::vector<kolo_lyric_record_view> views;
    views.reserve(checks.size());
    for (const RecordCheck& check : checks) views.push_back(check.view);
    if (!kolo::core::lyricRecordsAdmissible(views, true)) return false;
  }
  for (const QString& name : storedRecordNames(store)) {
    if (!members.contains(name)) store.remove(kPrefix + name);
  }
  for (const RecordCheck& check : checks) setSettingIfChanged(store, kPrefix + QString::fromUtf8(check.key), check.json);
  store.sync();
  return store.status() == QSettings::NoError;
}

}  // namespace kolo::qtquick
