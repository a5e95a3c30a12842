#include "song_index/song_index_controller.h"

#include "creation_log/creation_log.h"
#include "host/index_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kolo::qtquick {
namespace {

constexpr qint64 kPointerMaxBytes = 4096;
constexpr int kStopWaitMs = 3000;

QString readGenerationPointer(const QString& indexRoot) {
  QFile file(QDir(indexRoot).filePath(QStringLiteral("current.txt")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.read(kPointerMaxBytes + 1);
  if (bytes.size() > kPointerMaxBytes) return {};
  static const QRegularExpression pattern(QStringLiteral("^generations/[0-9]+$"));
  const QString text = QString::fromUtf8(bytes).trimmed();
  return pattern.match(text).hasMatch() ? text : QString();
}

}  // namespace

KoloSongIndexController::KoloSongIndexController(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloSongIndexController"));
}

KoloSongIndexController::~KoloSongIndexController() { stopProcess(); }

QString KoloSongIndexController::currentGenerationPath() const {
  return generationName_.isEmpty() ? QString() : QDir(indexRoot_).filePath(generationName_);
}

bool KoloSongIndexController::loadCurrentGeneration(const QString& indexRoot) {
  const QString root = QDir::cleanPath(indexRoot);
  if (root.isEmpty()) return false;
  indexRoot_ = root;
  generationName_.clear();
  const QString pointer = readGenerationPointer(root);
  if (pointer.isEmpty() || !QFileInfo::exists(QDir(root).filePath(pointer + "/keys.fst"))) return false;
  generationName_ = pointer;
  emit updated(QStringLiteral("Fuzzy index ready"));
  return true;
}

bool KoloSongIndexController::pruneGenerations(const QString& indexRoot) {
  const QByteArray root = indexRoot.toUtf8();
  if (root.isEmpty() || root.contains('\0')) return false;
  return kolo_index_generations_prune(root.constData()) == 0;
}

void KoloSongIndexController::stopProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  const bool blocked = process_.blockSignals(true);
  process_.terminate();
  if (!process_.waitForFinished(kStopWaitMs)) {
    process_.kill();
    process_.waitForFinished(kStopWaitMs);
  }
  process_.blockSignals(blocked);
}

}  // namespace kolo::qtquick
