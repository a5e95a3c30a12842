#include "worker/conversion_reviews.h"

namespace sonmill {

FileResult previewVersionConversion(const FileSnapshot&, const QVariantMap&, const QVariantMap&, const CancelFlagRef&) { return notAvailable(); }

FileResult previewSecondaryTag(const FileSnapshot&, const QVariantMap&, const QVariantMap&, const CancelFlagRef&) { return notAvailable(); }

FileResult previewDffNativeText(const FileSnapshot&, const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

}  // namespace sonmill
