#include "audio_tap/decoded_audio_tap.h"

#include <QMediaPlayer>

KoloDecodedAudioTap::KoloDecodedAudioTap(QObject* parent) : QObject(parent) {}

void KoloDecodedAudioTap::attach(QMediaPlayer* player) { player_ = player; }

void KoloDecodedAudioTap::detach() { player_ = nullptr; }
