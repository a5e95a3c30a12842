// The soundboard object the operator window binds to as "soundboard". Stand-in:
// the signals the operator state wires; clips and sets come with the soundboard.
#pragma once

#include <QObject>
#include <QString>

namespace kolo::qtquick {

class KoloSoundboardController : public QObject {
  Q_OBJECT

 public:
  explicit KoloSoundboardController(QObject* parent = nullptr);

 signals:
  void changed();
  void statusChanged(const QString& status);
  void soundboardError();
  void refreshRequested();
};

}  // namespace kolo::qtquick
