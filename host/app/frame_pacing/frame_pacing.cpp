#include "frame_pacing/frame_pacing.h"

void KoloFramePacing::attachWindow(QWindow* window) { (void)window; }

void KoloFramePacing::updateExposure(QWindow* window) { (void)window; }

void KoloFramePacing::setPlaying(bool playing) { playing_ = playing; }

void KoloFramePacing::writeReport() {}
