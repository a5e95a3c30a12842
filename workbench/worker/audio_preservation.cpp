#include "worker/audio_preservation.h"

#include "entry/review_entries.h"
#include "inspection/dff_identity.h"
#include "inspection/elementary_frames.h"
#include "inspection/file_reads.h"
#include "inspection/tool_runner.h"
#include "media/regular_file.h"
#include "worker/media_adapter.h"
#include "worker/sha256.h"

#include "json/json.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>

#include <map>
#include <optional>

namespace sonmill {
namespace {

constexpr qint64 kMaxFileSize = 4294967296LL;
constexpr qint64 kPiece = 1048576;
constexpr qint64 kMaxApeTag = 16777216;
constexpr qint64 kMaxAsfHeader = 16777216;
constexpr int kMaxCafChunks = 65536;

// Carries the first failure sentence out of a route.
struct Failed {
  QString message;
};

kolo::core::RegularFile openFile(const QString& path) {
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) throw Failed{QString::fromLocal8Bit(std::strerror(errno))};
  return std::move(*file);
}

QByteArray readExact(const kolo::core::RegularFile& file, qint64 offset, qint64 length) {
  return readExactly(file, offset, length).value_or(QByteArray());
}

// Feeds [offset, offset + length) in pieces of at most 1 MiB, testing the
// cancel flag before each.
void hashRange(const kolo::core::RegularFile& file, Sha256& digest, qint64 offset, qint64 length,
               const CancelFlagRef& cancel, const char* readMessage) {
  QByteArray piece(std::min(length, kPiece), Qt::Uninitialized);
  for (qint64 done = 0; done < length;) {
    if (cancelRequested(cancel)) throw Failed{kCancelledMessage};
    const qint64 want = std::min(kPiece, length - done);
    const int64_t got = file.readAt(static_cast<uint64_t>(offset + done),
                                    std::span<uint8_t>(reinterpret_cast<uint8_t*>(piece.data()), want));
    if (got <= 0) throw Failed{QString::fromUtf8(readMessage)};
    digest.add(QByteArrayView(piece.constData(), got));
    done += got;
  }
}

void requireSize(const kolo::core::RegularFile& file, qint64 size, const char* changedMessage) {
  if (currentFileSize(file) != size) throw Failed{QString::fromUtf8(changedMessage)};
}

quint32 le32(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// ---- tool runs ----

struct HashRun {
  const char* startMessage;
  const char* failurePrefix;
  const char* boundMessage;
  const char* cancelMessage;
};

ToolBounds toolBounds(qint64 timeLimitMs, qint64 outputCap) {
  return ToolBounds{3000, 100, timeLimitMs, outputCap, 32768, 3000};
}

QString inputPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

QByteArray runHash(const QString& ffmpeg, QStringList arguments, const CancelFlagRef& cancel, const HashRun& texts) {
  const ToolRun run = runInspectionTool(ffmpeg, arguments, toolBounds(300000, 4096), cancel);
  if (!run.started) throw Failed{QString::fromUtf8(texts.startMessage)};
  if (run.bounded) throw Failed{QString::fromUtf8(run.cancelled ? texts.cancelMessage : texts.boundMessage)};
  const QByteArray line = run.output.trimmed();
  bool hex = line.size() == 71 && line.startsWith("SHA256=");
  for (qsizetype i = 7; hex && i < line.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(line[i]));
  if (!run.succeeded() || !hex)
    throw Failed{QString::fromUtf8(texts.failurePrefix) + QString::fromUtf8(run.error.left(500))};
  return line;
}

struct StreamFacts {
  QByteArray json;  // compact, keys ascending
  QString codec;
};

StreamFacts streamFacts(const QString& ffprobe, const QString& path, const QString& label, const CancelFlagRef& cancel) {
  const ToolRun run = runInspectionTool(
      ffprobe, {"-v", "error", "-protocol_whitelist", "file", "-show_streams", "-of", "json", inputPath(path)},
      toolBounds(30000, 1048576), cancel);
  if (!run.started) throw Failed{QStringLiteral("Cannot start audio property verification.")};
  if (run.bounded) throw Failed{QStringLiteral("Audio property verification cancelled or exceeded its bounds.")};
  auto parsed = kolo::json::read_document(std::string_view(run.output.constData(), run.output.size()));
  kolo::json::Value streams = kolo::json::Value::array();
  if (parsed && parsed.value->is_object() && parsed.value->contains("streams") && (*parsed.value)["streams"].is_array())
    streams = (*parsed.value)["streams"];
  static const char* const kKeys[] = {"codec_name",  "profile",        "sample_fmt",      "sample_rate",
                                      "channels",    "channel_layout", "bits_per_sample", "bits_per_raw_sample"};
  std::map<std::string, kolo::json::Value> facts;
  int audio = 0;
  for (const auto& stream : streams) {
    if (!stream.is_object()) continue;
    const std::string type = stream.contains("codec_type") && stream["codec_type"].is_string()
                                 ? stream["codec_type"].get<std::string>()
                                 : std::string();
    if (type == "audio") {
      ++audio;
      for (const char* key : kKeys)
        if (stream.contains(key)) facts[key] = stream[key];
      continue;
    }
    const bool picture = stream.contains("disposition") && stream["disposition"].is_object() &&
                         stream["disposition"].contains("attached_pic") &&
                         stream["disposition"]["attached_pic"].is_number_integer() &&
                         stream["disposition"]["attached_pic"].get<int64_t>() == 1;
    const bool attachment = type == "attachment" && (label == "Tak" || label == "TTA");
    if (!picture && !attachment)
      throw Failed{QStringLiteral("Choose audio-only files; video and additional streams are protected.")};
  }
  const auto codec = facts.find("codec_name");
  if (!run.succeeded() || audio != 1 || codec == facts.end() || !codec->second.is_string() ||
      codec->second.get_ref<const std::string&>().empty())
    throw Failed{QStringLiteral("Choose a file with one supported audio stream.")};
  kolo::json::Value object = kolo::json::Value::object();
  for (auto& [key, value] : facts) object[key] = value;  // std::map keeps them ascending
  return {QByteArray::fromStdString(kolo::json::dump_compact(object)),
          QString::fromStdString(codec->second.get<std::string>())};
}

// ---- routes ----

QByteArray apeTrailerFacts(const QString& path, const CancelFlagRef& cancel) {
  const auto file = openFile(path);
  const auto size = static_cast<qint64>(file.size());
  qint64 end = size;
  if (size >= 128 && readExact(file, size - 128, 3) == "TAG") end = size - 128;
  if (end >= 32) {
    const QByteArray footer = readExact(file, end - 32, 32);
    if (footer.startsWith("APETAGEX")) {
      const qint64 version = le32(footer, 8);
      const qint64 tagSize = le32(footer, 12);
      const quint32 flags = le32(footer, 20);
      if (version != 2000 || tagSize < 32 || tagSize > kMaxApeTag || tagSize > end || (flags & (1u << 29)))
        throw Failed{QStringLiteral("Unsupported APE trailer extent.")};
      end -= tagSize;
      if (flags & (1u << 31)) {
        if (end < 32 || readExact(file, end - 32, 8) != "APETAGEX") throw Failed{QStringLiteral("Missing APE tag header.")};
        end -= 32;
      }
    }
  }
  if (end <= 0) throw Failed{QStringLiteral("No audio payload found.")};
  Sha256 digest;
  hashRange(file, digest, 0, end, cancel, "Cannot verify audio bytes.");
  return digest.result().toHex();
}

QByteArray takFacts(const QString& path, const QString& ffmpeg, const StreamFacts& facts, const CancelFlagRef& cancel) {
  if (facts.codec != "tak") throw Failed{QStringLiteral("Expected a TAK audio stream.")};
  const auto file = openFile(path);
  const kolo::json::Value reply = runMediaAdapter(file, cancel);
  if (!reply.is_object() || !reply.value("ok", false))
    throw Failed{QString::fromStdString(reply.is_object() ? reply.value("error", std::string()) : std::string())};
  const auto integer = [&](const char* key) {
    return reply.contains(key) && reply[key].is_number_integer() ? reply[key].get<qint64>() : qint64(-1);
  };
  const qint64 apeOffset = integer("apeOffset");
  const qint64 apeSize = integer("apeSize");
  const qint64 size = currentFileSize(file);
  if (size > kMaxFileSize || apeOffset < 0 || apeOffset > size || apeSize < 0 || apeSize > size - apeOffset)
    throw Failed{QStringLiteral("Invalid TAK tag boundary.")};
  Sha256 digest;
  hashRange(file, digest, 0, apeOffset, cancel, "Cannot verify complete TAK native/audio bytes.");
  hashRange(file, digest, apeOffset + apeSize, size - apeOffset - apeSize, cancel,
            "Cannot verify complete TAK native/audio bytes.");
  requireSize(file, size, "TAK changed during verification.");
  const QByteArray pcm = runHash(
      ffmpeg,
      {"-nostdin", "-v", "error", "-err_detect", "explode", "-protocol_whitelist", "file", "-i", inputPath(path), "-map",
       "0:a", "-c:a", "pcm_s32le", "-f", "hash", "-hash", "sha256", "-"},
      cancel,
      {"Cannot start TAK decoded preservation check.", "TAK decode verification failed: ",
       "TAK decoded verification cancelled or exceeded bounds.", "TAK decoded verification cancelled or exceeded bounds."});
  return "TAK=" + digest.result().toHex() + "|PCM=" + pcm + facts.json;
}

QByteArray elementaryFacts(const QString& path, const QString& label, const StreamFacts& facts,
                           const CancelFlagRef& cancel) {
  static const std::map<QString, QString> expected{{"MP2", "mp2"}, {"AC3", "ac3"}, {"EAC3", "eac3"}, {"TTA", "tta"}};
  if (facts.codec != expected.at(label)) throw Failed{QStringLiteral("The encoded audio does not match its file extension.")};
  const auto file = openFile(path);
  const auto size = static_cast<qint64>(file.size());
  const QByteArray head = readExact(file, 0, std::min<qint64>(10, size));
  const auto* bytes = reinterpret_cast<const uint8_t*>(head.constData());
  int64_t start = kolo_id3_tag_size(bytes, static_cast<uint64_t>(head.size()));
  if (start < 0) start = kolo_legacy_tag_size(bytes, static_cast<uint64_t>(head.size()));
  if (start < 0 || size > kMaxFileSize || start >= size) throw Failed{QStringLiteral("Invalid elementary ID3/audio extent.")};
  QString message;
  const ElementaryFrameReport frames = checkElementaryFrames(file, start, label, cancel, message);
  if (!frames.framed) throw Failed{message};
  const qint64 end = frames.id3v1Trailer ? size - 128 : size;
  if (start >= end) throw Failed{QStringLiteral("No elementary audio payload found.")};
  Sha256 digest;
  hashRange(file, digest, start, end - start, cancel, "Cannot verify complete elementary audio bytes.");
  requireSize(file, size, "Elementary audio changed during verification.");
  return "RAWID3=" + digest.result().toHex() + facts.json;
}

QByteArray asfPart(const QString& path, const CancelFlagRef& cancel) {
  const auto file = openFile(path);
  const auto size = static_cast<qint64>(file.size());
  const QByteArray header = readExact(file, 0, 30);
  if (header.size() != 30 || !header.startsWith(QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c")))
    throw Failed{QStringLiteral("Invalid ASF header.")};
  const auto headerSize = static_cast<qint64>(qFromLittleEndian<quint64>(header.constData() + 16));
  if (size < 1 || size > kMaxFileSize || headerSize < 30 || headerSize > kMaxAsfHeader || headerSize > size - 50)
    throw Failed{QStringLiteral("ASF data extent exceeds bounds.")};
  const QByteArray data = readExact(file, headerSize, 24);
  if (!data.startsWith(QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c")))
    throw Failed{QStringLiteral("Missing ASF Data object.")};
  Sha256 digest;
  hashRange(file, digest, headerSize, size - headerSize, cancel, "Cannot verify complete ASF data.");
  requireSize(file, size, "ASF changed during verification.");
  return "|ASF=" + digest.result().toHex();
}

QByteArray cafPart(const QString& path, const CancelFlagRef& cancel) {
  const auto file = openFile(path);
  const auto size = static_cast<qint64>(file.size());
  const QByteArray head = size >= 68 && size <= kMaxFileSize ? readExact(file, 0, 8) : QByteArray();
  if (!head.startsWith(QByteArray::fromHex("636166660001"))) throw Failed{QStringLiteral("Invalid CAF header.")};
  Sha256 digest;
  digest.add(head);
  int count = 0;
  for (qint64 at = 8; at < size;) {
    if (++count > kMaxCafChunks || size - at < 12) throw Failed{QStringLiteral("CAF chunk count/extent exceeds bounds.")};
    const QByteArray chunk = readExact(file, at, 12);
    if (chunk.size() != 12) throw Failed{QStringLiteral("Cannot read CAF chunk header.")};
    const quint64 raw = qFromBigEndian<quint64>(chunk.constData() + 4);
    const qint64 room = size - at - 12;
    const bool toEnd = raw == ~quint64(0) && chunk.startsWith("data");
    const auto body = toEnd ? room : static_cast<qint64>(raw);
    if (body < 0 || body > room) throw Failed{QStringLiteral("Invalid CAF chunk extent.")};
    if (!chunk.startsWith("info")) {
      digest.add(chunk);
      hashRange(file, digest, at + 12, body, cancel, "Cannot verify complete CAF chunks.");
    }
    at += 12 + body;
  }
  requireSize(file, size, "CAF changed during verification.");
  return "|CAF=" + digest.result().toHex();
}

QByteArray dsfPart(const QString& path, const CancelFlagRef& cancel) {
  const auto file = openFile(path);
  const auto size = static_cast<qint64>(file.size());
  const QByteArray head = size >= 92 && size <= kMaxFileSize ? readExact(file, 0, 92) : QByteArray();
  if (!head.startsWith("DSD ") || head.mid(80, 4) != "data") throw Failed{QStringLiteral("Invalid DSF audio extent.")};
  const quint64 data = qFromLittleEndian<quint64>(head.constData() + 84);
  if (data < 12 || data > static_cast<quint64>(size - 80)) throw Failed{QStringLiteral("Invalid DSF Data size.")};
  Sha256 digest;
  digest.add(head.left(12));
  digest.add(head.mid(28));
  hashRange(file, digest, 92, static_cast<qint64>(data) - 12, cancel, "Cannot verify complete DSF Data.");
  requireSize(file, size, "DSF changed during verification.");
  return "|DSF=" + digest.result().toHex();
}

QByteArray streamCopyFacts(const QString& path, const QString& label, const QString& ffmpeg, const StreamFacts& facts,
                           const CancelFlagRef& cancel) {
  const QByteArray line = runHash(
      ffmpeg,
      {"-nostdin", "-v", "error", "-protocol_whitelist", "file", "-i", inputPath(path), "-map", "0:a", "-c:a", "copy",
       "-f", "hash", "-hash", "sha256", "-"},
      cancel,
      {"Could not start audio verification.", "Could not verify the encoded audio: ",
       "Audio verification exceeded its bounds.", "Cancelled."});
  QByteArray result = line.mid(7) + facts.json;
  if (label == "Asf") result += asfPart(path, cancel);
  else if (label == "Caf") result += cafPart(path, cancel);
  else if (label == "Dsf") result += dsfPart(path, cancel);
  else if (label == "Dff") {
    QString message;
    const QByteArray identity = readDffIdentity(path, cancel, message);
    if (identity.isEmpty()) throw Failed{message};
    result += "|DFF=" + identity;
  }
  return result;
}

}  // namespace

QByteArray verifyAudioPreservation(const QString& path, const CancelFlagRef& cancel, const QString& formatLabel,
                                   QString& error) {
  try {
    if (formatLabel == "Ape" || formatLabel == "Mpc" || formatLabel == "WavPack") return apeTrailerFacts(path, cancel);
    const QString ffmpeg = findInspectionTool(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) throw Failed{QStringLiteral("FFmpeg is required to verify audio preservation for this format.")};
    const QString ffprobe = findInspectionTool(QStringLiteral("ffprobe"));
    if (ffprobe.isEmpty()) throw Failed{QStringLiteral("FFprobe is required to verify audio properties.")};
    const StreamFacts facts = streamFacts(ffprobe, path, formatLabel, cancel);
    if (formatLabel == "Tak") return takFacts(path, ffmpeg, facts, cancel);
    if (formatLabel == "MP2" || formatLabel == "AC3" || formatLabel == "EAC3" || formatLabel == "TTA")
      return elementaryFacts(path, formatLabel, facts, cancel);
    return streamCopyFacts(path, formatLabel, ffmpeg, facts, cancel);
  } catch (const Failed& failure) {
    error = failure.message;
    return {};
  }
}

}  // namespace sonmill
