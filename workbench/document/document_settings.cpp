#include "document/document_settings.h"

#include <QSettings>

#include <algorithm>

namespace sonmill {

QVariantMap defaultDocumentSettings() {
  return {{"backupBeforeWrite", true}, {"confirmWrite", true},       {"confirmBatchWrite", true},
          {"confirmRename", true},     {"renamePairedCdg", true},    {"verifyAfterWrite", true},
          {"preventEmptyWrite", true}, {"warnCdg", true},            {"preserveModifiedTime", false},
          {"showSpectrum", true},      {"reducedMotion", false},     {"increasedContrast", false},
          {"fontAdjustment", 4},       {"defaultVolume", 25}};
}

std::optional<QVariant> normalizeDocumentSetting(const QString& key, const QVariant& value) {
  if (!defaultDocumentSettings().contains(key)) return std::nullopt;
  if (key == "defaultVolume" || key == "fontAdjustment") {
    // The INI store hands back text; anything that is not a number reads as 0.
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    const qlonglong low = key == "defaultVolume" ? 0 : -4;
    const qlonglong high = key == "defaultVolume" ? 100 : 12;
    return QVariant(static_cast<int>(std::clamp<qlonglong>(isNumber ? number : 0, low, high)));
  }
  return QVariant(value.toBool());
}

QVariantMap readDocumentSettings() {
  QVariantMap settings = defaultDocumentSettings();
  const QSettings store;
  for (auto it = settings.begin(); it != settings.end(); ++it)
    it.value() = *normalizeDocumentSetting(it.key(), store.value(kSettingsGroupPrefix + it.key(), it.value()));
  return settings;
}

void writeDocumentSetting(const QString& key, const QVariant& value) {
  QSettings().setValue(kSettingsGroupPrefix + key, value);
}

}  // namespace sonmill
