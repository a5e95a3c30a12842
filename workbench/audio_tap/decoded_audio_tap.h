// The decoded-audio tap that hands a player's PCM to listeners such as the
// spectrum. Not built yet: it attaches to a player and delivers nothing.
#pragma once

#include <QAudioBuffer>
#include <QAudioDevice>
#include <QObject>
#include <QMediaPlayer>
#include <QPointer>


class KoloDecodedAudioTap : public QObject {
  Q_OBJECT

 public:
  explicit KoloDecodedAudioTap(QObject* parent = nullptr);

  void attach(QMediaPlayer* player);
  void detach();
  QMediaPlayer* player() const { return player_; }

 signals:
  void audioBufferReceived(const QAudioBuffer& buffer);

 private:
  QPointer<QMediaPlayer> player_;
};
