#include "ads/ad_tracking.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloAdTracking::KoloAdTracking(const QString& trackingFilePath, QObject* parent)
    : QObject(parent), path_(trackingFilePath) {
  recordCreation(QStringLiteral("KoloAdTracking"));
}

}  // namespace kolo::qtquick
