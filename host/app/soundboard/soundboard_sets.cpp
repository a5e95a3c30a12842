#include "soundboard/soundboard_sets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kolo::qtquick {
namespace {

const QString kResourcePrefix = QStringLiteral(":/soundboard/");

}  // namespace

SoundboardSets parseSoundboardSets(const QByteArray& bytes, const SoundboardClipCopy& copy) {
  SoundboardSets result;
  const QJsonObject root = QJsonDocument::fromJson(bytes).object();
  const QJsonValue setsValue = root.value(QStringLiteral("sets"));
  if (!setsValue.isArray() || setsValue.toArray().isEmpty()) return {};
  for (const QJsonValue& setValue : setsValue.toArray()) {
    const QJsonObject set = setValue.toObject();
    const QString name = set.value(QStringLiteral("name")).toString().trimmed();
    if (name.isEmpty() || result.names.contains(name)) return {};
    const QJsonValue clipsValue = set.value(QStringLiteral("clips"));
    if (!clipsValue.isArray()) return {};
    QStringList clips;
    QStringList paths;
    for (const QJsonValue& clipValue : clipsValue.toArray()) {
      const QJsonObject clip = clipValue.toObject();
      const QString clipName = clip.value(QStringLiteral("name")).toString();
      QString path = clip.value(QStringLiteral("path")).toString();
      if (clipName.trimmed().isEmpty() || path.isEmpty()) return {};
      if (path.startsWith(kResourcePrefix)) path = copy(path);
      clips.append(clipName);
      paths.append(path);
    }
    result.names.append(name);
    result.clips.append(clips);
    result.paths.append(paths);
  }
  // Only a JSON integer selects; anything else means the first set.
  const QJsonValue selected = root.value(QStringLiteral("selected"));
  const double number = selected.isDouble() ? selected.toDouble() : 0;
  int index = 0;
  if (std::isfinite(number) && std::floor(number) == number && number >= 1)
    index = number >= result.names.size() - 1 ? static_cast<int>(result.names.size() - 1) : static_cast<int>(number);
  result.selected = index;
  result.accepted = true;
  return result;
}

QByteArray serializeSoundboardSets(const QStringList& names, const QList<QStringList>& clips,
                                   const QList<QStringList>& paths, int selected, const SoundboardClipCopy& copy) {
  QJsonArray sets;
  for (qsizetype i = 0; i < names.size(); ++i) {
    QJsonArray clipArray;
    for (qsizetype j = 0; j < clips.value(i).size(); ++j) {
      QString path = paths.value(i).value(j);
      const QString resource = kResourcePrefix + path.section(QLatin1Char('/'), -1);
      if (QFile::exists(resource) && copy(resource) == path) path = resource;
      clipArray.append(QJsonObject{{QStringLiteral("name"), clips[i][j]}, {QStringLiteral("path"), path}});
    }
    sets.append(QJsonObject{{QStringLiteral("name"), names[i]}, {QStringLiteral("clips"), clipArray}});
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("sets"), sets}, {QStringLiteral("selected"), selected}})
      .toJson(QJsonDocument::Indented);
}

}  // namespace kolo::qtquick
