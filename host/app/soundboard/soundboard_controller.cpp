#include "soundboard/soundboard_controller.h"

#include <QFileInfo>

#include "creation_log/creation_log.h"
#include "soundboard/soundboard_sets.h"

namespace kolo::qtquick {

KoloSoundboardController::KoloSoundboardController(QObject* parent)
    : QObject(parent), clipBuffer_(new QBuffer(this)) {
  recordCreation(QStringLiteral("KoloSoundboardController"));
}

KoloSoundboardController::~KoloSoundboardController() { cancelLoad(); }

QIODevice* KoloSoundboardController::mediaDevice() const {
  return !loadedPath_.isEmpty() && clipBuffer_->isOpen() ? clipBuffer_ : nullptr;
}

QString KoloSoundboardController::clipPath(int index) const { return clipPaths_.value(index); }

bool KoloSoundboardController::isLoadedClip(const QString& path) const {
  return !mediaUrl_.isEmpty() && mediaUrl_ == QUrl::fromLocalFile(path);
}

void KoloSoundboardController::clearLoadedMedia() {
  mediaUrl_.clear();
  loadedPath_.clear();
  clipBuffer_->close();
  clipBuffer_->setData(QByteArray());
  clipBytes_.clear();
}

void KoloSoundboardController::cancelLoad() {
  if (loadToken_) loadToken_->store(true);
  loadToken_.reset();
}

void KoloSoundboardController::takeStoredSet(int index) {
  clips_ = setClips_.value(index);
  clipPaths_ = setClipPaths_.value(index);
}

void KoloSoundboardController::stop() {
  cancelLoad();
  activeClip_.clear();
  clearLoadedMedia();
  emit statusChanged(QStringLiteral("Soundboard stopped"));
  emit changed();
}

void KoloSoundboardController::finishClip() {
  activeClip_.clear();
  clearLoadedMedia();
  emit statusChanged(QStringLiteral("Soundboard ready"));
  emit changed();
}

void KoloSoundboardController::reportError(const QString& message) {
  emit soundboardError();
  const QString name = activeClip_;
  activeClip_.clear();
  clearLoadedMedia();
  const QString text = message.trimmed();
  emit statusChanged(text.isEmpty()
                         ? QStringLiteral("Could not play soundboard audio%1")
                               .arg(name.isEmpty() ? QString() : QStringLiteral(": %1").arg(name))
                         : QStringLiteral("Soundboard error: %1").arg(text));
  emit changed();
}

void KoloSoundboardController::showDialog() {
  emit refreshRequested();
  dialogVisible_ = true;
  emit statusChanged(QStringLiteral("Soundboard visible"));
  emit changed();
}

void KoloSoundboardController::hideDialog() {
  dialogVisible_ = false;
  emit statusChanged(QStringLiteral("Soundboard hidden"));
  emit changed();
}

QString KoloSoundboardController::selectSet(int index) {
  if (dirty_ || index < 0 || index >= sets_.size()) return {};
  stop();
  setIndex_ = index;
  takeStoredSet(index);
  emit changed();
  return sets_[index];
}

void KoloSoundboardController::discardChanges() {
  if (!initialized_) return;
  stop();
  dirty_ = false;
  if (setIndex_ < 0) setIndex_ = 0;
  takeStoredSet(setIndex_);
  emit changed();
}

void KoloSoundboardController::createSet() {
  if (!initialized_ || dirty_) return;
  stop();
  setIndex_ = -1;
  clips_.clear();
  clipPaths_.clear();
  dirty_ = true;
  emit changed();
}

void KoloSoundboardController::editClip(int index, const QString& name, const QString& fileUrl) {
  if (!initialized_ || index < -1 || index >= clips_.size()) return;
  QString path = fileUrl;
  const QUrl url(fileUrl);
  if (url.isLocalFile()) path = url.toLocalFile();
  if (index < 0 || path != clipPaths_[index]) {
    const QFileInfo file(path);
    if (file.suffix().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) != 0 || !file.isFile() || !file.isReadable()) {
      emit statusChanged(QStringLiteral("Choose a readable MP3 file."));
      emit changed();
      return;
    }
  }
  QString trimmed = name.trimmed();
  if (trimmed.isEmpty() && index < 0) trimmed = QFileInfo(path).completeBaseName();
  if (trimmed.isEmpty()) {
    emit statusChanged(QStringLiteral("Enter a button name."));
    emit changed();
    return;
  }
  if (index < 0) {
    clips_.append(trimmed);
    clipPaths_.append(path);
  } else {
    if (trimmed == clips_[index] && path == clipPaths_[index]) return;
    if (isLoadedClip(clipPaths_[index])) stop();
    clips_[index] = trimmed;
    clipPaths_[index] = path;
  }
  dirty_ = true;
  emit changed();
}

void KoloSoundboardController::moveClip(int from, int to) {
  if (from < 0 || to < 0 || from >= clips_.size() || to >= clips_.size() || from == to) return;
  clips_.move(from, to);
  clipPaths_.move(from, to);
  dirty_ = true;
  emit changed();
}

void KoloSoundboardController::deleteClip(int index) {
  if (index < 0 || index >= clips_.size()) return;
  if (isLoadedClip(clipPaths_[index])) stop();
  clips_.removeAt(index);
  clipPaths_.removeAt(index);
  dirty_ = true;
  emit changed();
}

void KoloSoundboardController::loadSets(const QStringList& names, const QStringList& paths, const QByteArray& savedSets,
                                        const SoundboardClipCopy& copy) {
  clips_ = names;
  clipPaths_ = paths;
  initialized_ = true;
  sets_ = {QStringLiteral("Default")};
  setClips_ = {names};
  setClipPaths_ = {paths};
  setIndex_ = 0;
  if (!savedSets.isEmpty()) {
    const SoundboardSets parsed = parseSoundboardSets(savedSets, copy);
    if (parsed.accepted) {
      sets_ = parsed.names;
      setClips_ = parsed.clips;
      setClipPaths_ = parsed.paths;
      setIndex_ = parsed.selected;
      takeStoredSet(setIndex_);
    } else {
      emit statusChanged(QStringLiteral("Saved soundboard sets could not be read. Default sounds loaded."));
    }
  }
  if (!activeClip_.isEmpty() && !clips_.contains(activeClip_)) {
    activeClip_.clear();
    mediaUrl_.clear();
  }
  emit changed();
}

QByteArray KoloSoundboardController::saveSet(const QString& name, const SoundboardClipCopy& copy) {
  const QString trimmed = name.trimmed();
  const auto found = sets_.indexOf(trimmed);
  if (trimmed.isEmpty() || (found >= 0 && found != setIndex_)) {
    emit statusChanged(QStringLiteral("Enter a unique, non-empty set name."));
    emit changed();
    return {};
  }
  QStringList names = sets_;
  QList<QStringList> clips = setClips_;
  QList<QStringList> paths = setClipPaths_;
  int saved = setIndex_;
  if (setIndex_ < 0) {
    saved = static_cast<int>(names.size());
    names.append(trimmed);
    clips.append(clips_);
    paths.append(clipPaths_);
  } else {
    names[saved] = trimmed;
    clips[saved] = clips_;
    paths[saved] = clipPaths_;
  }
  const QByteArray bytes = serializeSoundboardSets(names, clips, paths, saved, copy);
  sets_ = names;
  setClips_ = clips;
  setClipPaths_ = paths;
  setIndex_ = saved;
  dirty_ = false;
  emit statusChanged(QStringLiteral("Soundboard set saved: %1").arg(trimmed));
  emit changed();
  return bytes;
}

void KoloSoundboardController::reportSaveFailure(const QString& error) {
  emit statusChanged(QStringLiteral("Could not save soundboard set: %1").arg(error));
  dirty_ = true;
  emit changed();
}

SoundboardClipLoad KoloSoundboardController::beginClipLoad(int index) {
  if (index < 0 || index >= clips_.size() || index >= clipPaths_.size()) return {};
  const QString path = clipPaths_[index];
  if (path.isEmpty()) {
    emit statusChanged(QStringLiteral("Soundboard audio is unavailable: %1").arg(clips_[index]));
    emit changed();
    return {};
  }
  const QUrl address = QUrl::fromLocalFile(path);
  if (mediaUrl_ == address && !loadedPath_.isEmpty() && clipBuffer_->isOpen()) {
    stop();
    return {};
  }
  activeClip_ = clips_[index];
  clearLoadedMedia();
  cancelLoad();
  loadToken_ = std::make_shared<std::atomic_bool>(false);
  emit statusChanged(QStringLiteral("Loading soundboard clip: %1").arg(activeClip_));
  emit changed();
  return {true, QFileInfo(path).absoluteFilePath(), address, loadToken_};
}

void KoloSoundboardController::playClip(const QString& absolutePath, const QUrl& address,
                                        const std::shared_ptr<std::atomic_bool>& flag, const QVariantMap& result) {
  if (!flag || flag != loadToken_) return;
  loadToken_.reset();
  if (!flag->load() && result.value(QStringLiteral("ok")).toBool()) {
    loadedPath_ = absolutePath;
    clipBytes_ = result.value(QStringLiteral("bytes")).toByteArray();
    clipBuffer_->close();
    clipBuffer_->setData(clipBytes_);
    clipBuffer_->open(QIODevice::ReadOnly);
    mediaUrl_ = address;
    emit statusChanged(QStringLiteral("Playing soundboard clip: %1").arg(activeClip_));
    emit changed();
    return;
  }
  const QString reason = result.value(QStringLiteral("reason")).toString();
  reportError(QStringLiteral("Could not load soundboard audio without disk streaming: %1")
                  .arg(result.contains(QStringLiteral("reason")) ? reason : QStringLiteral("read")));
}

}  // namespace kolo::qtquick
