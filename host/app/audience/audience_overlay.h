// The branding overlay document: the logo box and up to 32 text or image
// layers, normalised on load, on every read and after every change.
#pragma once

#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

inline constexpr int kMaxAudienceOverlayLayers = 32;

// Exactly "path", "enabled", "x", "y", "width" and "layers".
QVariantMap normalizeAudienceOverlay(const QVariantMap& document);
// A new layer with a fresh random id, as the operator adds it.
QVariantMap newAudienceOverlayLayer(const QString& type, const QString& path);

}  // namespace kolo::qtquick
