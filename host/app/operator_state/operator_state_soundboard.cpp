// The soundboard members of the operator state: forwarding to the controller,
// and the catalogue scan, set saves and clip reads on the media work queue.
#include <QDesktopServices>
#include <QDir>

#include "media_read/bounded_media_read.h"
#include "operator_state/operator_state.h"
#include "soundboard/soundboard_catalog.h"
#include "soundboard/soundboard_folder.h"

namespace kolo::qtquick {

QStringList KoloQtQuickOperatorState::soundboardClips() const { return soundboard_.clips(); }
QStringList KoloQtQuickOperatorState::soundboardSets() const { return soundboard_.sets(); }
int KoloQtQuickOperatorState::soundboardSetIndex() const { return soundboard_.setIndex(); }
bool KoloQtQuickOperatorState::soundboardDirty() const { return soundboard_.dirty(); }
QString KoloQtQuickOperatorState::activeSoundboardClip() const { return soundboard_.activeClip(); }
QUrl KoloQtQuickOperatorState::soundboardMediaUrl() const { return soundboard_.mediaUrl(); }
QIODevice* KoloQtQuickOperatorState::soundboardMediaDevice() const { return soundboard_.mediaDevice(); }
QString KoloQtQuickOperatorState::soundboardFolder() const { return defaultSoundboardFolder(); }
bool KoloQtQuickOperatorState::soundboardDialogVisible() const { return soundboard_.dialogVisible(); }
QString KoloQtQuickOperatorState::soundboardClipPath(int index) const { return soundboard_.clipPath(index); }

bool KoloQtQuickOperatorState::saveSoundboardSet(const QString& name) {
  const QString path = soundboardSetsFilePath();
  const QByteArray bytes = soundboard_.saveSet(name, cacheSoundboardClip);
  if (bytes.isEmpty()) return false;
  runMediaCheck([path, bytes] { return saveSoundboardSetTask(path, bytes); },
                [this](const QVariantMap& result) {
                  if (!result.value(QStringLiteral("ok")).toBool())
                    soundboard_.reportSaveFailure(result.value(QStringLiteral("error")).toString());
                },
                KoloMediaWorkQueue::GeneralLane);
  return true;
}

void KoloQtQuickOperatorState::selectSoundboardSet(int index) {
  const QString name = soundboard_.selectSet(index);
  if (!name.isEmpty()) saveSoundboardSet(name);
}

void KoloQtQuickOperatorState::createSoundboardSet() { soundboard_.createSet(); }
void KoloQtQuickOperatorState::discardSoundboardChanges() { soundboard_.discardChanges(); }

void KoloQtQuickOperatorState::editSoundboardClip(int index, const QString& name, const QString& fileUrl) {
  soundboard_.editClip(index, name, fileUrl);
}

void KoloQtQuickOperatorState::deleteSoundboardClip(int index) { soundboard_.deleteClip(index); }
void KoloQtQuickOperatorState::moveSoundboardClip(int from, int to) { soundboard_.moveClip(from, to); }

void KoloQtQuickOperatorState::playSoundboardClip(int index) {
  const SoundboardClipLoad load = soundboard_.beginClipLoad(index);
  if (!load.start) return;
  runMediaCheck([path = load.absolutePath, flag = load.flag] { return readMediaFileBounded(path, kMediaReadByteBound, flag); },
                [this, load](const QVariantMap& result) {
                  soundboard_.playClip(load.absolutePath, load.address, load.flag, result);
                },
                KoloMediaWorkQueue::WaitedLane, load.flag);
}

void KoloQtQuickOperatorState::stopSoundboard() { soundboard_.stop(); }
void KoloQtQuickOperatorState::finishSoundboardClip() { soundboard_.finishClip(); }
void KoloQtQuickOperatorState::reportSoundboardError(const QString& message) { soundboard_.reportError(message); }

void KoloQtQuickOperatorState::showSoundboardDialog() {
  refreshSoundboardClips();
  soundboard_.showDialog();
}

void KoloQtQuickOperatorState::hideSoundboardDialog() { soundboard_.hideDialog(); }

void KoloQtQuickOperatorState::refreshSoundboardClips() {
  if (shuttingDown_.load() || soundboardRefreshPending_ || soundboard_.initialized()) return;
  soundboardRefreshPending_ = true;
  const QString setsFile = soundboardSetsFilePath();
  runMediaCheck([this, setsFile] { return soundboardCatalogTask(setsFile, [this] { return shuttingDown_.load(); }); },
                [this](const QVariantMap& result) {
                  soundboardRefreshPending_ = false;
                  if (result.contains(QStringLiteral("error"))) {
                    setStatusText(result.value(QStringLiteral("error")).toString());
                    return;
                  }
                  soundboard_.loadSets(result.value(QStringLiteral("clips")).toStringList(),
                                       result.value(QStringLiteral("paths")).toStringList(),
                                       result.value(QStringLiteral("savedSets")).toByteArray(), cacheSoundboardClip);
                  refreshDiagnosticsPanelRows();
                },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::openSoundboardFolder() {
  const QString folder = defaultSoundboardFolder();
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  refreshSoundboardClips();
  setStatusText(QStringLiteral("Opened Kolo Soundboard folder"));
}

}  // namespace kolo::qtquick
