#include "song_index/song_index_controller.h"

#include "creation_log/creation_log.h"
#include "song_index/index_root.h"
#include "trace/session_trace.h"

#include "host/index_entries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace kolo::qtquick {
namespace {

constexpr int kStopWaitMs = 3000;
constexpr qint64 kReadChunkBytes = 16384;
constexpr qint64 kReadAllowanceBytes = 262144;
constexpr qint64 kPathMaxUnits = 32768;
const QString kIndexerName = QStringLiteral("kolo_indexer");

QStringList cleanedRoots(const QStringList& roots) {
  QStringList cleaned;
  for (const QString& root : roots) {
    if (!root.trimmed().isEmpty()) cleaned.append(QDir::cleanPath(root));
  }
  return cleaned;
}

QString cleanedRoot(const QString& root) { return root.trimmed().isEmpty() ? QString() : QDir::cleanPath(root); }

bool isExecutableFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

QString pointedGenerationFolder(const QString& root, QString* pointer) {
  *pointer = KoloSongIndexController::readGenerationPointer(root + QStringLiteral("/current.txt"));
  if (pointer->isEmpty()) return {};
  const QString folder = joinGenerationPath(root, *pointer);
  return QFileInfo::exists(folder + QStringLiteral("/keys.fst")) ? folder : QString();
}

}  // namespace

KoloSongIndexController::KoloSongIndexController(QObject* parent)
    : QObject(parent), status_(QStringLiteral("Fuzzy index not running")) {
  recordCreation(QStringLiteral("KoloSongIndexController"));
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  connect(&process_, &QProcess::started, this, &KoloSongIndexController::onStarted);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &KoloSongIndexController::readStandardOutput);
  connect(&process_, &QProcess::readyReadStandardError, this, [this] { process_.readAllStandardError(); });
  connect(&process_, &QProcess::errorOccurred, this, &KoloSongIndexController::onError);
  connect(&process_, &QProcess::finished, this, &KoloSongIndexController::onFinished);
}

KoloSongIndexController::~KoloSongIndexController() { stopProcess(); }

QString KoloSongIndexController::currentGenerationPath() const {
  return generationName_.isEmpty() ? QString() : joinGenerationPath(indexRoot_, generationName_);
}

QString KoloSongIndexController::resolveIndexerProgram() {
  const QString configured = QString::fromLocal8Bit(qgetenv("KOLO_INDEXER_BIN")).trimmed();
  if (!configured.isEmpty() && isExecutableFile(configured)) return configured;
  const QString folder = QCoreApplication::applicationDirPath();
  const QString beside = QDir(folder).filePath(kIndexerName);
  if (isExecutableFile(beside)) return beside;
#ifdef KOLO_INDEXER_BUILD_TREE_SEARCH
  QDir dir(folder);
  for (int level = 0; level < 8; ++level) {
    const QString candidate = dir.filePath(QStringLiteral("build/release/bin/") + kIndexerName);
    if (isExecutableFile(candidate)) return candidate;
    if (!dir.cdUp()) break;
  }
#endif
  return {};
}

void KoloSongIndexController::start(const QStringList& mediaRoots, const QString& indexRoot) {
  const QStringList roots = cleanedRoots(mediaRoots);
  const QString root = cleanedRoot(indexRoot);
  if (roots.isEmpty() || root.isEmpty()) return;
  stopProcess();
  mediaRoots_ = roots;
  indexRoot_ = root;
  generationName_.clear();
  output_.clear();
  highestTracedPercent_ = -1;
  updateSeen_ = false;
  const QString program = resolveIndexerProgram();
  if (program.isEmpty()) {
    reportUnavailable(QStringLiteral("Fuzzy index unavailable: kolo_indexer was not found"));
    return;
  }
  {
    IoOperationTrace span(QStringLiteral("index.directory.create"));
    const bool created = QDir().mkpath(root);
    span.finish(created ? QStringLiteral("ok") : QStringLiteral("failed"));
    if (!created) {
      reportUnavailable(QStringLiteral("Fuzzy index unavailable: the cache folder cannot be created"));
      return;
    }
  }
  QStringList arguments{QStringLiteral("rebuild"), QStringLiteral("--out"), root};
  for (const QString& media : roots) arguments << QStringLiteral("--media-root") << media;
  process_.setProgram(program);
  process_.setArguments(arguments);
  writeSessionTraceEvent(QStringLiteral("index.process.start.request"),
                         {{QStringLiteral("rootCount"), static_cast<int>(roots.size())}});
  process_.start(QIODevice::ReadWrite);
  status_ = QStringLiteral("Fuzzy index starting");
}

void KoloSongIndexController::readStandardOutput() {
  rereadScheduled_ = false;
  if (process_.bytesAvailable() <= 0) return;
  qint64 read = 0;
  while (read < kReadAllowanceBytes) {
    const QByteArray chunk = process_.read(kReadChunkBytes);
    if (chunk.isEmpty()) break;
    read += chunk.size();
    for (const std::string& line : output_.feed(std::string_view(chunk.constData(), chunk.size()))) {
      handleLine(line);
    }
    // Only the unterminated remainder counts: a burst of short lines is fine.
    if (output_.oversized()) {
      writeSessionTraceEvent(QStringLiteral("index.protocol.oversized"),
                             {{QStringLiteral("bytes"), static_cast<qint64>(output_.pendingBytes())}});
      output_.clear();
      process_.kill();
      reportUnavailable(QStringLiteral("Fuzzy index unavailable: the indexer's response was oversized"));
      return;
    }
    if (process_.bytesAvailable() <= 0) break;
  }
  if (process_.bytesAvailable() > 0 && !rereadScheduled_) {
    // A chatty child must not hold the event loop.
    rereadScheduled_ = true;
    QTimer::singleShot(0, this, &KoloSongIndexController::readStandardOutput);
  }
}

void KoloSongIndexController::handleLine(const std::string& line) {
  const indexer_output::IndexerLine parsed = indexer_output::parseIndexerLine(line);
  switch (parsed.kind) {
    case indexer_output::LineKind::Updated:
      adoptUpdatedGeneration();
      break;
    case indexer_output::LineKind::Progress:
      if (!indexer_output::isShownProgress(parsed)) break;
      if (parsed.percent > highestTracedPercent_) {
        highestTracedPercent_ = parsed.percent;
        writeSessionTraceEvent(QStringLiteral("index.progress"),
                               {{QStringLiteral("percent"), parsed.percent},
                                {QStringLiteral("processed"), static_cast<qint64>(parsed.processed)},
                                {QStringLiteral("total"), static_cast<qint64>(parsed.total)}});
      }
      emit progress(parsed.percent, parsed.processed, parsed.total, QString::fromStdString(parsed.status));
      break;
    case indexer_output::LineKind::Failed:
      writeSessionTraceEvent(QStringLiteral("index.process.failed"));
      reportUnavailable(QStringLiteral("Fuzzy index sweep failed"));
      break;
    case indexer_output::LineKind::Other:
      break;
  }
}

void KoloSongIndexController::adoptUpdatedGeneration() {
  QString pointer;
  const QString folder = pointedGenerationFolder(indexRoot_, &pointer);
  if (folder.isEmpty()) return;
  updateSeen_ = true;
  generationName_ = pointer;
  const QString summary = manifestSummaryText(folder);
  status_ = summary.isEmpty() ? QStringLiteral("Fuzzy index updated") : summary;
  emit updated(status_);
}

void KoloSongIndexController::reportUnavailable(const QString& status) {
  status_ = status;
  emit unavailable(status_);
}

void KoloSongIndexController::onStarted() {
  writeSessionTraceEvent(QStringLiteral("index.process.started"), {{QStringLiteral("pid"), process_.processId()}});
}

void KoloSongIndexController::onError(QProcess::ProcessError error) {
  writeSessionTraceEvent(QStringLiteral("index.process.error"), {{QStringLiteral("error"), static_cast<int>(error)}});
  reportUnavailable(QStringLiteral("Fuzzy index unavailable: %1").arg(process_.errorString()));
}

void KoloSongIndexController::onFinished(int exitCode, QProcess::ExitStatus exitStatus) {
  writeSessionTraceEvent(QStringLiteral("index.process.finished"),
                         {{QStringLiteral("exitCode"), exitCode}, {QStringLiteral("exitStatus"), static_cast<int>(exitStatus)}});
  if (exitStatus == QProcess::NormalExit && exitCode == 0 && updateSeen_) return;
  reportUnavailable(QStringLiteral("Fuzzy index stopped"));
}

void KoloSongIndexController::stopProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  IoOperationTrace span(QStringLiteral("index.process.stop"));
  const bool blocked = process_.blockSignals(true);
  process_.terminate();
  if (!process_.waitForFinished(kStopWaitMs)) {
    writeSessionTraceEvent(QStringLiteral("index.process.stop.escalated"));
    process_.kill();
    process_.waitForFinished(kStopWaitMs);
  }
  span.finish(process_.state() == QProcess::NotRunning ? QStringLiteral("stopped") : QStringLiteral("timeout"));
  process_.blockSignals(blocked);
}

bool KoloSongIndexController::loadCurrentGeneration(const QString& indexRoot) {
  const QString root = cleanedRoot(indexRoot);
  if (root.isEmpty()) return false;
  indexRoot_ = root;
  generationName_.clear();
  QString pointer;
  const QString folder = pointedGenerationFolder(root, &pointer);
  if (folder.isEmpty()) return false;
  if (!isManifestCompatible(folder)) {
    reportUnavailable(QStringLiteral("Library cache needs a rebuild for current media policies"));
    return false;
  }
  generationName_ = pointer;
  const QString summary = manifestSummaryText(folder);
  status_ = summary.isEmpty() ? QStringLiteral("Fuzzy index ready") : summary;
  emit updated(status_);
  return true;
}

QString KoloSongIndexController::readGenerationPointer(const QString& filePath) {
  IoOperationTrace span(QStringLiteral("index.pointer.read"));
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    span.finish(QStringLiteral("open-failed"), {{QStringLiteral("fileError"), static_cast<int>(file.error())}});
    return {};
  }
  const QByteArray bytes = file.read(kPointerMaxBytes + 1);
  const QString pointer = file.error() == QFileDevice::NoError ? validGenerationPointer(bytes) : QString();
  span.finish(pointer.isEmpty() ? QStringLiteral("invalid") : QStringLiteral("ok"),
              {{QStringLiteral("bytes"), bytes.size()}});
  return pointer;
}

QString KoloSongIndexController::currentGenerationDirectory(const QString& indexRoot) {
  const auto bytes = readBoundedFile(indexRoot + QStringLiteral("/current.txt"), kPointerMaxBytes);
  const QString pointer = bytes ? validGenerationPointer(*bytes) : QString();
  if (pointer.isEmpty()) return {};
  const QString folder = joinGenerationPath(indexRoot, pointer);
  const bool complete = QFileInfo::exists(folder + QStringLiteral("/keys.fst")) &&
                        QFileInfo::exists(folder + QStringLiteral("/tracks.tsv"));
  return complete ? folder : QString();
}

bool KoloSongIndexController::isManifestCompatible(const QString& generationFolder) {
  const auto bytes = readBoundedFile(generationFolder + QStringLiteral("/manifest.json"), kManifestMaxBytes);
  if (!bytes) return false;
  const QJsonObject manifest = QJsonDocument::fromJson(*bytes).object();
  const QJsonObject limits = manifest.value(QStringLiteral("zipMemberLimits")).toObject();
  return manifest.value(QStringLiteral("companionPolicy")).toString() ==
             QLatin1String("unicode17-nfd-simple-unique-v1") &&
         limits.value(QStringLiteral("audioBytes")).toDouble(-1) == 268435456.0 &&
         limits.value(QStringLiteral("graphicsBytes")).toDouble(-1) == 67108864.0;
}

bool KoloSongIndexController::pruneGenerations(const QString& indexRoot) {
  IoOperationTrace span(QStringLiteral("index.generations.prune"));
  const QByteArray root = indexRoot.toUtf8();
  if (indexRoot.size() > kPathMaxUnits || indexRoot.contains(QChar(0)) || root.size() > kPathMaxUnits) {
    span.finish(QStringLiteral("rejected"));
    return false;
  }
  const int32_t status = kolo_index_generations_prune(root.constData());
  span.finish(status == 0 ? QStringLiteral("ok") : QStringLiteral("deferred"), {{QStringLiteral("status"), status}});
  return status == 0;
}

}  // namespace kolo::qtquick
