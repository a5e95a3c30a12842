#include "audio/equalizer_profile.h"

#include "media/regular_file.h"
#include "private_files/atomic_file.h"
#include "settings/settings_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace kolo::qtquick {

std::optional<QList<double>> readEqualizerProfile(const QString& path) {
  const auto file = core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file || file->size() > static_cast<uint64_t>(kEqualizerProfileMaxBytes)) return std::nullopt;
  const auto text = file->readAll(kEqualizerProfileMaxBytes);
  if (!text) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*text));
  const QJsonArray gains = document.object().value(QStringLiteral("gains")).toArray();
  if (!document.isObject() || gains.size() < kEqualizerBands) return std::nullopt;
  QList<double> out;
  for (int i = 0; i < kEqualizerBands; ++i) out.append(kolo_settings_clamp_equalizer_gain(gains.at(i).toDouble(0.0)));
  return out;
}

bool writeEqualizerProfile(const QString& path, const QList<double>& gains, const QString& kind) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QJsonArray values;
  for (int i = 0; i < kEqualizerBands; ++i) {
    values.append(kolo_settings_clamp_equalizer_gain(i < gains.size() ? gains.at(i) : 0.0));
  }
  const QJsonObject profile{{QStringLiteral("gains"), values},
                            {QStringLiteral("kind"), kind},
                            {QStringLiteral("version"), 1}};
  return private_files::writeFileAtomically(path, QJsonDocument(profile).toJson(QJsonDocument::Indented));
}

QString equalizerProfileDirectory() {
  const QString root = qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed();
  const QString base =
      root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : root;
  return QDir(base).filePath(QStringLiteral("equalizer"));
}

QString defaultSingerEqualizerProfilePath() {
  return QDir(equalizerProfileDirectory()).filePath(QStringLiteral("singers/default.json"));
}

QString equalizerBandStatus(int index, double gainDb) {
  return QStringLiteral("Equalizer band %1 set to %2 dB").arg(index + 1).arg(gainDb, 0, 'f', 1);
}

}  // namespace kolo::qtquick
