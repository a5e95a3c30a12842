#include "worker/field_keys.h"

#include "entry/review_entries.h"
#include "shell/structured.h"
#include "worker/json_variant.h"

#include <algorithm>

namespace sonmill {

const QStringList& editableFieldKeys() {
  static const QStringList keys{"title",     "artist",   "album",     "year",      "track",     "genre",
                                "comment",   "albumArtist", "composer", "conductor", "lyricist", "publisher",
                                "copyright", "language", "disc",      "isrc",      "key",       "bpm",
                                "grouping",  "subtitle", "catalog",   "barcode"};
  return keys;
}

const QStringList& standardFieldKeys() {
  static const QStringList keys = editableFieldKeys().mid(0, 7);
  return keys;
}

bool allEditableFieldsBlank(const QVariantMap& fields) {
  return std::all_of(editableFieldKeys().cbegin(), editableFieldKeys().cend(),
                     [&](const QString& key) { return fields.value(key).toString().trimmed().isEmpty(); });
}

QVariantMap projectDraftFields(const kolo::json::Value& report) {
  QVariantMap draft;
  const auto fieldsIt = report.is_object() ? report.find("fields") : report.end();
  const bool haveFields = report.is_object() && fieldsIt != report.end() && fieldsIt->is_object();
  for (const QString& key : editableFieldKeys()) {
    QString text;
    if (haveFields) {
      const auto value = fieldsIt->find(key.toStdString());
      if (value != fieldsIt->end() && value->is_string())
        text = QString::fromStdString(value->get_ref<const std::string&>());
    }
    draft.insert(key, text);
  }
  draft.insert(kValuesKey, QVariantMap());
  draft.insert(kCustomKey, QVariantMap());
  QVariantList artwork;
  if (report.is_object() && report.contains("artwork")) artwork = toVariant(report["artwork"]).toList();
  draft.insert(kArtworkKey, artwork);
  if (report.is_object() && report.contains("lyrics")) draft.insert(kLyricsKey, toVariant(report["lyrics"]).toList());
  if (report.is_object() && report.contains("chapters"))
    draft.insert(kChaptersKey, toVariant(report["chapters"]).toList());
  return draft;
}

QVariantList artworkCompareForm(const QVariantList& artwork) {
  QVariantList form;
  for (const QVariant& element : artwork) {
    QVariantMap item = element.toMap();
    item.remove("sourceIndex");
    item.remove("readOnly");
    form.append(item);
  }
  return form;
}

QList<QByteArray> lyricsCompareForm(const QVariantList& lyrics) {
  QList<QByteArray> form;
  for (const QVariant& element : lyrics) {
    QVariantMap record = element.toMap();
    record.remove("sourceIndex");
    record.insert("readOnly", record.value("readOnly", false).toBool());
    form.append(QByteArray::fromStdString(kolo::json::dump_compact(toJson(record))));
  }
  std::sort(form.begin(), form.end());
  return form;
}

QVariantMap previewFilename(const QVariantMap& fields, const QString& templateText, const QString& extension) {
  auto request = kolo::json::Value::object();
  request["template"] = templateText.toStdString();
  request["extension"] = extension.toStdString();
  auto values = kolo::json::Value::object();
  QStringList keys = editableFieldKeys();
  keys.append("karaokeProvider");
  for (const QString& key : keys)
    values[key.toStdString()] = fields.contains(key) ? toJson(fields.value(key)) : kolo::json::Value(nullptr);
  request["fields"] = std::move(values);
  const QByteArray bytes = encodeStructured(request, StructuredAuto);
  TagReply reply;
  kolo_filename_request(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<uint64_t>(bytes.size()),
                        collectTagReply, &reply);
  return toVariantMap(reply.report);
}

}  // namespace sonmill
