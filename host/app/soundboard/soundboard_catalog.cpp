#include "soundboard/soundboard_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "media/regular_file.h"
#include "private_files/atomic_file.h"
#include "settings/settings_values.h"
#include "soundboard/soundboard_folder.h"

namespace kolo::qtquick {
namespace {

constexpr qint64 kMaxSetsFileBytes = 1048576;

bool cachedCopyMatches(const QString& target, const QByteArray& bytes) {
  const auto file = core::RegularFile::open(QFile::encodeName(target).toStdString());
  if (!file || file->size() != static_cast<uint64_t>(bytes.size())) return false;
  const auto content = file->readAll(static_cast<uint64_t>(bytes.size()));
  return content && content->size() == static_cast<size_t>(bytes.size()) &&
         std::equal(content->begin(), content->end(), bytes.begin());
}

}  // namespace

const QList<QPair<QString, QString>>& builtInSoundboardClips() {
  static const QList<QPair<QString, QString>> clips{
      {QStringLiteral("Applause"), QStringLiteral(":/soundboard/applause.mp3")},
      {QStringLiteral("Big Cheer"), QStringLiteral(":/soundboard/cheer-whistle.mp3")},
      {QStringLiteral("Crowd Laugh"), QStringLiteral(":/soundboard/crowd-laugh.mp3")},
      {QStringLiteral("Boo"), QStringLiteral(":/soundboard/boo.mp3")},
      {QStringLiteral("Sad Trombone"), QStringLiteral(":/soundboard/sad-trombone.mp3")},
      {QStringLiteral("Rimshot"), QStringLiteral(":/soundboard/rimshot.mp3")},
      {QStringLiteral("Wrong"), QStringLiteral(":/soundboard/wrong-answer.mp3")},
      {QStringLiteral("Buzzer"), QStringLiteral(":/soundboard/buzzer.mp3")},
      {QStringLiteral("Correct"), QStringLiteral(":/soundboard/correct-answer.mp3")},
      {QStringLiteral("Achievement"), QStringLiteral(":/soundboard/achievement.mp3")},
      {QStringLiteral("Coin"), QStringLiteral(":/soundboard/coin.mp3")},
      {QStringLiteral("Level Up"), QStringLiteral(":/soundboard/level-complete.mp3")},
      {QStringLiteral("Pop"), QStringLiteral(":/soundboard/pop-alert.mp3")},
      {QStringLiteral("Bell"), QStringLiteral(":/soundboard/bell.mp3")},
      {QStringLiteral("Clown Horn"), QStringLiteral(":/soundboard/clown-horn.mp3")},
      {QStringLiteral("Whistle"), QStringLiteral(":/soundboard/cartoon-whistle.mp3")},
      {QStringLiteral("Camera"), QStringLiteral(":/soundboard/camera.mp3")},
      {QStringLiteral("Magic"), QStringLiteral(":/soundboard/magic.mp3")},
      {QStringLiteral("Punch"), QStringLiteral(":/soundboard/punch.mp3")},
      {QStringLiteral("Countdown"), QStringLiteral(":/soundboard/countdown.mp3")},
  };
  return clips;
}

QStringList soundboardNameFilters() {
  QStringList filters;
  for (int32_t i = 0; i < kolo_soundboard_extension_count(); ++i)
    filters.append(QStringLiteral("*.%1").arg(QString::fromUtf8(kolo_soundboard_extension(static_cast<uint32_t>(i)))));
  return filters;
}

QString cacheSoundboardClip(const QString& source) {
  QFile input(source);
  if (!input.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = input.readAll();
  if (input.error() != QFileDevice::NoError) return {};
  const QString folder = soundboardCacheFolder();
  if (folder.isEmpty()) return {};
  const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
  if (cachedCopyMatches(target, bytes)) return target;
  return private_files::writeFileAtomically(target, bytes) ? target : QString();
}

SoundboardCatalog scanSoundboardCatalog(const QString& customFolder, const QString& setsFile,
                                        const SoundboardClipCopy& copy, const std::function<bool()>& stopRequested) {
  SoundboardCatalog catalog;
  for (const auto& [name, resource] : builtInSoundboardClips()) {
    if (stopRequested()) break;
    const QString path = copy(resource);
    if (path.isEmpty()) continue;
    catalog.names.append(name);
    catalog.paths.append(path);
  }
  const QFileInfoList files =
      QDir(customFolder)
          .entryInfoList(soundboardNameFilters(), QDir::Files | QDir::NoSymLinks | QDir::Readable,
                         QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& file : files) {
    if (stopRequested()) break;
    QString name = file.completeBaseName();
    name.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    catalog.names.append(name);
    catalog.paths.append(file.absoluteFilePath());
  }
  const auto sets = core::RegularFile::open(QFile::encodeName(setsFile).toStdString(), true);
  if (sets) {
    const auto bytes = sets->readAll(kMaxSetsFileBytes);
    if (bytes) catalog.savedSets = QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
  }
  return catalog;
}

QVariantMap soundboardCatalogTask(const QString& setsFile, const std::function<bool()>& stopRequested) {
  const SoundboardCatalog catalog =
      scanSoundboardCatalog(defaultSoundboardFolder(), setsFile, cacheSoundboardClip, stopRequested);
  return {{QStringLiteral("clips"), catalog.names},
          {QStringLiteral("paths"), catalog.paths},
          {QStringLiteral("savedSets"), catalog.savedSets}};
}

QVariantMap saveSoundboardSetTask(const QString& setsFile, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(setsFile).absolutePath()))
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("Could not create soundboard set folder")}};
  private_files::AtomicWriteFailure failure;
  if (!private_files::writeFileAtomically(setsFile, bytes, failure))
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), failure.errorText}};
  return {{QStringLiteral("ok"), true}};
}

}  // namespace kolo::qtquick
