#include "structure/stream_description.h"


#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sonmill {
namespace {

constexpr std::size_t kMaxStreams = 128;

QString textMember(const kolo::json::Value& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
  return QString::fromStdString(object[key].get<std::string>());
}

bool isChapterTextTrack(const kolo::json::Value& stream, const QVariant& trackId, const QSet<quint64>& chapterTrackIds) {
  if (trackId.isNull() || !chapterTrackIds.contains(trackId.toULongLong())) return false;
  const QString type = textMember(stream, "codec_type");
  const QString tag = textMember(stream, "codec_tag_string");
  return (type == "data" || type == "subtitle") &&
         (tag == "text" || tag == "tx3g" || textMember(stream, "codec_name") == "mov_text");
}

bool isAttachedPicture(const kolo::json::Value& stream) {
  if (textMember(stream, "codec_type") != "video" || !stream.contains("disposition")) return false;
  const kolo::json::Value& disposition = stream["disposition"];
  return disposition.is_object() && disposition.contains("attached_pic") &&
         disposition["attached_pic"].is_number() && disposition["attached_pic"].get<double>() == 1;
}

}  // namespace

std::optional<quint64> probeTrackId(const kolo::json::Value& id) {
  if (id.is_number_unsigned() || id.is_number_integer()) {
    if (id.is_number_integer() && id.get<std::int64_t>() < 0) return std::nullopt;
    const quint64 value = id.get<std::uint64_t>();
    return value <= 4294967295ULL ? std::optional<quint64>(value) : std::nullopt;
  }
  if (id.is_number_float()) {
    const double value = id.get<double>();
    if (!std::isfinite(value) || value < 0 || value > 4294967295.0) return std::nullopt;
    return static_cast<quint64>(value);
  }
  if (!id.is_string()) return std::nullopt;
  const std::string text = id.get<std::string>();
  if (text.empty() || text.front() == '-' || text.front() == '+' || std::isspace(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return static_cast<quint64>(value);
}

StreamDescription describeStreams(const QByteArray& probeOutput, const QSet<quint64>& chapterTrackIds) {
  StreamDescription description;
  const kolo::json::Value document =
      kolo::json::Value::parse(probeOutput.constData(), probeOutput.constData() + probeOutput.size(), nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("streams") ||
      !document["streams"].is_array() || document["streams"].size() > kMaxStreams)
    return description;
  description.accepted = true;
  for (const kolo::json::Value& stream : document["streams"]) {
    QVariant trackId = QVariant::fromValue(nullptr);
    if (stream.is_object() && stream.contains("id"))
      if (const std::optional<quint64> id = probeTrackId(stream["id"])) trackId = QVariant(*id);
    const bool chapterTrack = isChapterTextTrack(stream, trackId, chapterTrackIds);
    const QString type = textMember(stream, "codec_type");
    if (type == "audio") {
      ++description.audioStreams;
    } else if (!chapterTrack && !isAttachedPicture(stream)) {
      description.additionalStreams = true;
    }
    qint64 index = 0;
    if (stream.is_object() && stream.contains("index") && stream["index"].is_number_integer())
      index = stream["index"].get<qint64>();
    description.streams.append(QVariantMap{{"index", index},
                                           {"type", type},
                                           {"codec", textMember(stream, "codec_name")},
                                           {"chapterTrack", chapterTrack},
                                           {"trackId", trackId}});
  }
  if (document.contains("format")) description.format = textMember(document["format"], "format_name");
  description.chapters = document.contains("chapters") ? document["chapters"] : kolo::json::Value();
  return description;
}

void applyStreamLayout(QVariantMap& container, const StreamDescription& description) {
  if (!description.accepted) {
    container.insert("status", "unverified");
    container.insert("detail", "Inspection returned an invalid stream description.");
    return;
  }
  container.insert("format", description.format);
  container.insert("audioStreams", description.audioStreams);
  container.insert("additionalStreams", description.additionalStreams);
  if (description.audioStreams != 1 || description.additionalStreams) {
    container.insert("status", "unverified");
    container.insert("detail",
                     "This file has an unsupported stream layout; one audio stream with optional cover art or a "
                     "referenced MP4 chapter text track is required.");
  }
}

}  // namespace sonmill
