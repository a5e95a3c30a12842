// The recording controller ("recording"). Stand-in: the signals the operator
// state wires and the karaoke assets it hands over; capture comes with recording.
#pragma once

#include <QObject>
#include <QString>

namespace kolo::qtquick {

class KoloRecordingController : public QObject {
  Q_OBJECT

 public:
  explicit KoloRecordingController(QObject* parent = nullptr);

  // The song and CD+G files of the next bundle recording.
  void setCurrentKaraokeAssets(const QString& songPath, const QString& cdgPath);
  QString currentSongPath() const { return songPath_; }
  QString currentCdgPath() const { return cdgPath_; }

 signals:
  void changed();
  void settingsChanged();
  void statusChanged(const QString& status);

 private:
  QString songPath_;
  QString cdgPath_;
};

}  // namespace kolo::qtquick
