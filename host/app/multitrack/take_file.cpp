#include "multitrack/take_file.h"

#include <QDateTime>
#include <QJsonArray>
#include <QtEndian>

#include <algorithm>

namespace kolo::qtquick {
namespace {

template <typename T>
void appendLittleEndian(QByteArray& out, T value) {
  const T little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

}  // namespace

QByteArray wavTakeHeader(int channels, int sampleRate) {
  const auto count = static_cast<quint16>(std::clamp(channels, 1, 65535));
  QByteArray header;
  header.append("RIFF");
  appendLittleEndian<quint32>(header, 0);
  header.append("WAVEfmt ");
  appendLittleEndian<quint32>(header, 16);
  appendLittleEndian<quint16>(header, 1);
  appendLittleEndian<quint16>(header, count);
  appendLittleEndian<quint32>(header, static_cast<quint32>(sampleRate));
  appendLittleEndian<quint32>(header, static_cast<quint32>(sampleRate) * count * 2);
  appendLittleEndian<quint16>(header, static_cast<quint16>(count * 2));
  appendLittleEndian<quint16>(header, 16);
  header.append("data");
  appendLittleEndian<quint32>(header, 0);
  return header;
}

quint32 wavSizeField(qint64 value) {
  return value < 0 || value > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<quint32>(value);
}

double takeDurationSeconds(qint64 frames, int sampleRate) {
  return sampleRate < 1 ? 0.0 : static_cast<double>(frames) / sampleRate;
}

QString utcTimestampNow() {
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QJsonObject takeManifestJson(const TakeFacts& facts) {
  return {{QStringLiteral("ok"), facts.ok},
          {QStringLiteral("outputPath"), facts.outputPath},
          {QStringLiteral("format"), facts.format},
          {QStringLiteral("sampleRate"), facts.sampleRate},
          {QStringLiteral("channels"), facts.channels},
          {QStringLiteral("framesWritten"), static_cast<double>(facts.framesWritten)},
          {QStringLiteral("durationSeconds"), takeDurationSeconds(facts.framesWritten, facts.sampleRate)},
          {QStringLiteral("tracks"), QJsonArray::fromVariantList(facts.tracks)},
          {QStringLiteral("error"), facts.error},
          {QStringLiteral("generatedAt"), utcTimestampNow()}};
}

}  // namespace kolo::qtquick
