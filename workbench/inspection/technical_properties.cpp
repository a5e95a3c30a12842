#include "inspection/technical_properties.h"

#include "inspection/tool_runner.h"

#include "json/json.h"

#include <QFileInfo>

#include <cmath>
#include <set>
#include <string>

namespace sonmill {
namespace {

QVariantMap warning(const char* text) { return {{"warning", QString::fromUtf8(text)}}; }

// ffprobe writes numbers as JSON numbers or as numeric strings.
double number(const kolo::json::Value& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) return 0;
  const auto& value = object[key];
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return 0;
  try {
    size_t used = 0;
    const std::string& text = value.get_ref<const std::string&>();
    const double parsed = std::stod(text, &used);
    return used == text.size() && std::isfinite(parsed) ? parsed : 0;
  } catch (...) {
    return 0;
  }
}

QString text(const kolo::json::Value& object, const char* key) {
  return object.contains(key) && object[key].is_string()
             ? QString::fromStdString(object[key].get_ref<const std::string&>())
             : QString();
}

QString compressionOf(const QString& codec) {
  static const std::set<QString> lossless{"flac", "alac", "ape", "tta", "tak"};
  static const std::set<QString> lossy{"mp3",  "mp2",       "aac",       "vorbis", "opus",  "speex",
                                       "musepack7", "musepack8", "ac3", "wmav1", "wmav2", "wmapro"};
  if (codec.startsWith("pcm_") || codec.startsWith("dsd_")) return QStringLiteral("Uncompressed");
  if (lossless.count(codec)) return QStringLiteral("Lossless");
  if (lossy.count(codec)) return QStringLiteral("Lossy");
  return QStringLiteral("Unknown");
}

}  // namespace

QVariantMap inspectTechnicalProperties(const QString& path, const CancelFlagRef& cancel, const ToolBounds& bounds) {
  const QString ffprobe = findInspectionTool(QStringLiteral("ffprobe"));
  if (ffprobe.isEmpty()) return warning("FFprobe is needed to inspect technical audio properties.");
  if (cancelRequested(cancel)) return {};
  const ToolRun run = runInspectionTool(
      ffprobe,
      {"-v", "error", "-protocol_whitelist", "file", "-select_streams", "a", "-show_entries",
       "stream=codec_name,profile,sample_rate,channels,channel_layout,bits_per_sample,bits_per_raw_sample,bit_rate,"
       "duration:format=duration,bit_rate",
       "-of", "json", QFileInfo(path).absoluteFilePath()},
      bounds, cancel);
  if (!run.started) return warning("Audio inspection could not start.");
  if (run.bounded) return warning("Audio inspection cancelled or exceeded its bounds.");
  auto parsed = kolo::json::read_document(std::string_view(run.output.constData(), run.output.size()));
  const kolo::json::Value document = parsed && parsed.value->is_object() ? *parsed.value : kolo::json::Value::object();
  const auto streams = document.contains("streams") ? document["streams"] : kolo::json::Value::array();
  const auto format = document.contains("format") ? document["format"] : kolo::json::Value::object();
  if (!run.succeeded() || !streams.is_array() || streams.size() != 1)
    return warning("Technical properties unavailable: expected one decodable audio stream.");

  const auto& stream = streams[0];
  QVariantMap map;
  const QString codec = text(stream, "codec_name");
  map.insert("codec", codec);
  map.insert("profile", text(stream, "profile"));
  map.insert("channelLayout", text(stream, "channel_layout"));
  const auto sampleRate = static_cast<qint64>(number(stream, "sample_rate"));
  if (sampleRate > 0) map.insert("sampleRate", sampleRate);
  const auto channels = static_cast<qint64>(number(stream, "channels"));
  if (channels > 0) map.insert("channels", channels);
  const auto bits = static_cast<int>(std::max(number(stream, "bits_per_sample"), number(stream, "bits_per_raw_sample")));
  if (bits > 0) map.insert("bitDepth", bits);
  if (codec.startsWith("dsd_") && sampleRate > 0) {
    map.insert("dsdSampleRate", sampleRate * 8);
    map.insert("bitDepth", 1);
  }
  double seconds = number(stream, "duration");
  if (!(seconds > 0)) seconds = number(format, "duration");
  if (std::isfinite(seconds) && seconds > 0 && seconds < 100000000.0)
    map.insert("durationMs", static_cast<qint64>(std::llround(seconds * 1000)));
  const double streamRate = number(stream, "bit_rate");
  const double containerRate = number(format, "bit_rate");
  if (streamRate >= 1) {
    map.insert("bitrate", static_cast<qint64>(streamRate));
    map.insert("bitrateSource", QStringLiteral("Audio stream"));
  } else if (containerRate > 0) {
    map.insert("bitrate", static_cast<qint64>(containerRate));
    map.insert("bitrateSource", QStringLiteral("Container average"));
  }
  map.insert("compression", compressionOf(codec));
  return map;
}

}  // namespace sonmill
