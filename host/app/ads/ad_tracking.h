// Delivery metrics of the scheduled audience advertisements ("adTracking"),
// kept in "ad-delivery.json". Stand-in: the file it was given; slots and saves
// come with the audience ads.
#pragma once

#include <QObject>
#include <QString>

namespace kolo::qtquick {

class KoloAdTracking : public QObject {
  Q_OBJECT

 public:
  explicit KoloAdTracking(const QString& trackingFilePath, QObject* parent = nullptr);

  QString trackingFilePath() const { return path_; }

 private:
  QString path_;
};

}  // namespace kolo::qtquick
