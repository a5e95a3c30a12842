#include "worker/json_variant.h"

#include <QStringList>

#include <limits>

namespace sonmill {

QVariant toVariant(const kolo::json::Value& value) {
  using Type = kolo::json::Value::value_t;
  switch (value.type()) {
    case Type::null:
      return QVariant::fromValue(nullptr);
    case Type::boolean:
      return value.get<bool>();
    case Type::number_integer:
      return QVariant::fromValue(value.get<qint64>());
    case Type::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return QVariant::fromValue(static_cast<qint64>(number));
      return static_cast<double>(number);
    }
    case Type::number_float:
      return value.get<double>();
    case Type::string:
      return QString::fromStdString(value.get_ref<const std::string&>());
    case Type::array: {
      QVariantList list;
      list.reserve(static_cast<qsizetype>(value.size()));
      for (const auto& element : value) list.append(toVariant(element));
      return list;
    }
    case Type::object:
      return toVariantMap(value);
    default:
      return {};
  }
}

QVariantMap toVariantMap(const kolo::json::Value& object) {
  QVariantMap map;
  if (!object.is_object()) return map;
  for (auto it = object.begin(); it != object.end(); ++it)
    map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
  return map;
}

kolo::json::Value toJson(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return nullptr;
    case QMetaType::Bool:
      return value.toBool();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort:
      return value.toLongLong();
    case QMetaType::ULongLong:
      return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
      return value.toDouble();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      auto array = kolo::json::Value::array();
      for (const QVariant& element : value.toList()) array.push_back(toJson(element));
      return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      auto object = kolo::json::Value::object();
      const QVariantMap map = value.toMap();
      for (auto it = map.cbegin(); it != map.cend(); ++it) object[it.key().toStdString()] = toJson(it.value());
      return object;
    }
    default:
      break;
  }
  // QJSValue arrays and other list-like values from QML convert through QVariantList.
  if (value.canConvert<QVariantList>() && !value.canConvert<QString>()) return toJson(value.toList());
  return value.toString().toStdString();
}

kolo::json::Value parseJsonObject(const char* bytes, std::size_t length) {
  if (!bytes) return kolo::json::Value::object();
  auto outcome = kolo::json::read_document(std::string_view(bytes, length));
  if (!outcome || !outcome.value->is_object()) return kolo::json::Value::object();
  return std::move(*outcome.value);
}

void collectJsonResult(const uint8_t* bytes, uint64_t length, void* target) {
  *static_cast<kolo::json::Value*>(target) = parseJsonObject(reinterpret_cast<const char*>(bytes), length);
}

void collectTagReply(const uint8_t* report, uint64_t reportLength, const uint8_t* tag, uint64_t tagLength,
                     void* context) {
  auto* reply = static_cast<TagReply*>(context);
  collectJsonResult(report, reportLength, &reply->report);
  reply->tag = tag ? QByteArray(reinterpret_cast<const char*>(tag), static_cast<qsizetype>(tagLength)) : QByteArray();
}

}  // namespace sonmill
