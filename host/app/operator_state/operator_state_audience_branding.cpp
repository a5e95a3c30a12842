// The audience logo, the overlay layers and the background image. Image
// checks run on lane 1; a newer request or a clear makes their answer moot.
#include "operator_state/operator_state.h"

#include "audience/audience_image_check.h"
#include "audience/audience_overlay.h"

namespace kolo::qtquick {
namespace {

QUrl localFileUrl(const QString& path) { return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path); }

const QString kOverlayUnavailable = QStringLiteral("Audience overlay image is unavailable");

bool checkValid(const QVariantMap& result) { return result.value(QStringLiteral("valid")).toBool(); }

}  // namespace

QVariantMap KoloQtQuickOperatorState::audienceImageOverlay() const {
  QVariantMap document = normalizeAudienceOverlay(audience_.imageOverlay);
  document.insert(QStringLiteral("url"), localFileUrl(document.value(QStringLiteral("path")).toString()));
  return document;
}

QVariantList KoloQtQuickOperatorState::audienceOverlayFields() const {
  QVariantList fields;
  for (const QVariant& element : normalizeAudienceOverlay(audience_.imageOverlay).value(QStringLiteral("layers")).toList()) {
    QVariantMap layer = element.toMap();
    layer.insert(QStringLiteral("url"), localFileUrl(layer.value(QStringLiteral("path")).toString()));
    fields.append(layer);
  }
  return fields;
}

QUrl KoloQtQuickOperatorState::audienceBackgroundImageUrl() const {
  return localFileUrl(audience_.backgroundImagePath);
}

void KoloQtQuickOperatorState::checkAudienceImage(const QString& path, std::function<void(const QVariantMap&)> done) {
  runMediaCheck([path] { return checkAudienceImageFile(path); }, std::move(done), KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::storeAudienceOverlay(const QVariantMap& document) {
  audience_.imageOverlay = normalizeAudienceOverlay(document);
  persistSettingsNow();
  publishAudienceChange();
}

void KoloQtQuickOperatorState::addAudienceOverlayField(const QString& type, const QString& path) {
  if (type == QLatin1String("text")) {
    appendAudienceOverlayLayer(type, QString());
  } else if (type == QLatin1String("image")) {
    // Not advanced: several image layers may be checked at once.
    const quint64 generation = audienceExtras_.overlayGeneration;
    checkAudienceImage(path, [this, generation](const QVariantMap& result) {
      finishAudienceOverlayImageLayer(generation, result);
    });
  }
}

void KoloQtQuickOperatorState::finishAudienceOverlayImageLayer(quint64 generation, const QVariantMap& result) {
  if (generation != audienceExtras_.overlayGeneration) return;
  if (checkValid(result)) {
    appendAudienceOverlayLayer(QStringLiteral("image"), result.value(QStringLiteral("path")).toString());
    return;
  }
  status_.status = kOverlayUnavailable;
  emit changed();
}

void KoloQtQuickOperatorState::appendAudienceOverlayLayer(const QString& type, const QString& path) {
  QVariantList layers = audience_.imageOverlay.value(QStringLiteral("layers")).toList();
  if (layers.size() >= kMaxAudienceOverlayLayers) return;
  layers.append(newAudienceOverlayLayer(type, path));
  QVariantMap document = audience_.imageOverlay;
  document.insert(QStringLiteral("layers"), layers);
  storeAudienceOverlay(document);
}

void KoloQtQuickOperatorState::updateAudienceOverlayField(const QString& id, const QVariantMap& changes) {
  static const QStringList editable = {QStringLiteral("text"),     QStringLiteral("x"),     QStringLiteral("y"),
                                       QStringLiteral("width"),    QStringLiteral("fontSize"),
                                       QStringLiteral("color"),    QStringLiteral("enabled")};
  QVariantList layers = audience_.imageOverlay.value(QStringLiteral("layers")).toList();
  for (QVariant& element : layers) {
    QVariantMap layer = element.toMap();
    if (layer.value(QStringLiteral("id")).toString() != id) continue;
    for (const QString& key : editable) {
      if (changes.contains(key)) layer.insert(key, changes.value(key));
    }
    element = layer;
    QVariantMap document = audience_.imageOverlay;
    document.insert(QStringLiteral("layers"), layers);
    storeAudienceOverlay(document);
    return;
  }
}

void KoloQtQuickOperatorState::removeAudienceOverlayField(const QString& id) {
  QVariantList layers = audience_.imageOverlay.value(QStringLiteral("layers")).toList();
  for (qsizetype i = 0; i < layers.size(); ++i) {
    if (layers[i].toMap().value(QStringLiteral("id")).toString() != id) continue;
    layers.removeAt(i);
    QVariantMap document = audience_.imageOverlay;
    document.insert(QStringLiteral("layers"), layers);
    storeAudienceOverlay(document);
    return;
  }
}

void KoloQtQuickOperatorState::setAudienceImageOverlay(const QString& path) {
  const quint64 generation = ++audienceExtras_.overlayGeneration;
  checkAudienceImage(path, [this, generation](const QVariantMap& result) {
    finishAudienceImageOverlay(generation, result);
  });
}

void KoloQtQuickOperatorState::finishAudienceImageOverlay(quint64 generation, const QVariantMap& result) {
  if (generation != audienceExtras_.overlayGeneration) return;
  if (!checkValid(result)) {
    status_.status = kOverlayUnavailable;
    emit changed();
    return;
  }
  QVariantMap document = normalizeAudienceOverlay(audience_.imageOverlay);
  document.insert(QStringLiteral("path"), result.value(QStringLiteral("path")));
  document.insert(QStringLiteral("enabled"), true);
  status_.status = QStringLiteral("Audience overlay image updated");
  storeAudienceOverlay(document);
}

void KoloQtQuickOperatorState::updateAudienceImageOverlay(const QVariantMap& changes, bool persist) {
  static const QStringList movable = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                                      QStringLiteral("enabled")};
  const QVariantMap before = normalizeAudienceOverlay(audience_.imageOverlay);
  QVariantMap document = before;
  for (const QString& key : movable) {
    if (changes.contains(key)) document.insert(key, changes.value(key));
  }
  document = normalizeAudienceOverlay(document);
  audience_.imageOverlay = document;
  if (persist) persistSettingsNow();
  if (document != before) publishAudienceChange();
}

void KoloQtQuickOperatorState::clearAudienceImageOverlay() {
  ++audienceExtras_.overlayGeneration;
  QVariantMap document = normalizeAudienceOverlay(QVariantMap());
  document.insert(QStringLiteral("layers"), audience_.imageOverlay.value(QStringLiteral("layers")));
  storeAudienceOverlay(document);
}

void KoloQtQuickOperatorState::setAudienceBackgroundImage(const QString& path) {
  const quint64 generation = ++audienceExtras_.backgroundGeneration;
  checkAudienceImage(path, [this, generation](const QVariantMap& result) {
    finishAudienceBackgroundImage(generation, result);
  });
}

void KoloQtQuickOperatorState::finishAudienceBackgroundImage(quint64 generation, const QVariantMap& result) {
  if (generation != audienceExtras_.backgroundGeneration) return;
  if (!checkValid(result)) {
    status_.status = QStringLiteral("Audience background image is unavailable");
    emit changed();
    return;
  }
  audience_.backgroundImagePath = result.value(QStringLiteral("path")).toString();
  status_.status = QStringLiteral("Audience background image updated");
  persistSettingsNow();
  publishAudienceChange();
}

void KoloQtQuickOperatorState::clearAudienceBackgroundImage() {
  ++audienceExtras_.backgroundGeneration;
  audience_.backgroundImagePath.clear();
  status_.status = QStringLiteral("Audience background image cleared");
  persistSettingsNow();
  emit changed();
}

}  // namespace kolo::qtquick
