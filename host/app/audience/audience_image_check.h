// The background check of an image file named by the operator or a document.
#pragma once

#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

// {"valid", "path"}: valid when the path (or file URL) names a regular file,
// not a link, that the image reader can read; "path" is absolute.
QVariantMap checkAudienceImageFile(const QString& text);

}  // namespace kolo::qtquick
