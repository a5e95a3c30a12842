// The recording members of the operator state: forwarding to the recording
// controller, with an immediate settings save after every change.
#include <QSettings>

#include "operator_state/operator_state.h"
#include "recording/recording_controller.h"

namespace kolo::qtquick {

bool KoloQtQuickOperatorState::recordingArmed() const { return recording_->armed(); }
bool KoloQtQuickOperatorState::recordingDialogVisible() const { return recording_->dialogVisible(); }
QString KoloQtQuickOperatorState::recordingDestinationFolder() const { return recording_->destinationFolder(); }
QString KoloQtQuickOperatorState::recordingDefaultFormat() const { return recording_->defaultFormat(); }
QVariantList KoloQtQuickOperatorState::recordingFormatOptions() const { return recording_->formatOptions(); }
bool KoloQtQuickOperatorState::recordingSplitTracks() const { return recording_->splitTracks(); }
bool KoloQtQuickOperatorState::recordingIncludeDeviceInputs() const { return recording_->includeDeviceInputs(); }
bool KoloQtQuickOperatorState::recordingIncludeAppSources() const { return recording_->includeAppSources(); }
bool KoloQtQuickOperatorState::recordingAutoStartWithPerformance() const {
  return recording_->autoStartWithPerformance();
}
bool KoloQtQuickOperatorState::recordingOpenFolderAfterStop() const { return recording_->openFolderAfterStop(); }
QString KoloQtQuickOperatorState::recordingStatus() const { return recording_->status(); }
QString KoloQtQuickOperatorState::recordingLastFilePath() const { return recording_->lastFilePath(); }
QVariantList KoloQtQuickOperatorState::recordingTrackRows() const { return recording_->trackRows(); }
QVariantMap KoloQtQuickOperatorState::recordingCapabilities() const { return recording_->capabilities(); }

void KoloQtQuickOperatorState::setRecordingDestinationFolder(const QString& folder) {
  if (recording_->setDestinationFolder(folder)) persistSettingsNow();
}
void KoloQtQuickOperatorState::setRecordingDefaultFormat(const QString& format) {
  if (recording_->setDefaultFormat(format)) persistSettingsNow();
}
void KoloQtQuickOperatorState::setRecordingSplitTracks(bool value) {
  if (recording_->setSplitTracks(value)) persistSettingsNow();
}
void KoloQtQuickOperatorState::setRecordingIncludeDeviceInputs(bool value) {
  if (recording_->setIncludeDeviceInputs(value)) persistSettingsNow();
}
void KoloQtQuickOperatorState::setRecordingIncludeAppSources(bool value) {
  if (recording_->setIncludeAppSources(value)) persistSettingsNow();
}
void KoloQtQuickOperatorState::setRecordingAutoStartWithPerformance(bool value) {
  if (recording_->setAutoStartWithPerformance(value)) persistSettingsNow();
}
void KoloQtQuickOperatorState::setRecordingOpenFolderAfterStop(bool value) {
  if (recording_->setOpenFolderAfterStop(value)) persistSettingsNow();
}

void KoloQtQuickOperatorState::showRecordingDialog() { recording_->showDialog(); }
void KoloQtQuickOperatorState::hideRecordingDialog() { recording_->hideDialog(); }

void KoloQtQuickOperatorState::setRecordingDestinationFolderUrl(const QString& url) {
  if (recording_->setDestinationFolderUrl(url)) persistSettingsNow();
}

void KoloQtQuickOperatorState::resetRecordingDestinationFolder() {
  if (recording_->resetDestinationFolder()) persistSettingsNow();
}

void KoloQtQuickOperatorState::openRecordingDestinationFolder() { recording_->openDestinationFolder(); }

void KoloQtQuickOperatorState::startRecording() {
  recording_->setCurrentKaraokeAssets(playback_.currentPath, playback_.currentCdgPath);
  recording_->start();
}

void KoloQtQuickOperatorState::stopRecording() { recording_->stop(); }
void KoloQtQuickOperatorState::openRecordingPreview() { recording_->openPreview(); }

void KoloQtQuickOperatorState::loadRecordingSettings(QSettings& store) {
  kolo::qtquick::loadRecordingSettings(store, recording_->settings());
}

void KoloQtQuickOperatorState::saveRecordingSettings(QSettings& store) {
  kolo::qtquick::saveRecordingSettings(store, recording_->settings());
}

}  // namespace kolo::qtquick
