// Edits of the draft map: standard fields, custom fields, the karaoke
// provider and the artist and title taken from the file name.
#include "document/audio_document.h"
#include "document/custom_fields.h"
#include "document/field_drafts.h"
#include "document/filename_fill.h"
#include "worker/field_keys.h"
#include "worker/karaoke_provider.h"

#include <QFileInfo>

namespace {

// Several values, or one that is no code, are left for review in the custom fields.
bool providerNeedsReview(const QVariantList& values) {
  return values.size() > 1 ||
         (values.size() == 1 && sonmill::normalizeKaraokeProvider(values.first().toString()).isEmpty());
}

}  // namespace

bool AudioDocument::editAllowed() const {
  return loaded() && !busy() && !conversionLocksMetadata() && !chapterRepairStaged();
}

void AudioDocument::clearEditRejection() {
  if (!error_.isEmpty() && (status_ == sonmill::kValuesRejected || status_ == sonmill::kEditNotAccepted ||
                            status_ == sonmill::kCustomFieldRejected))
    setStatus(sonmill::kChangesStaged, {});
}

QVariantMap AudioDocument::fields() const {
  return sonmill::fieldsView(drafts_, compatibilityReport_, compatibilityStaged());
}

QStringList AudioDocument::modifiedFields() const {
  return sonmill::modifiedFieldKeys(fields(), drafts_, loadedFields_, originalMetadata_,
                                    compatibilityStaged() ? customFields() : QVariantList(), compatibilityStaged());
}

bool AudioDocument::fieldWritable(const QString& key) const {
  if (!loaded() || conversionLocksMetadata() || chapterRepairStaged()) return false;
  return sonmill::editableFieldKeys().contains(key) &&
         originalMetadata_.value("writableFields").toStringList().contains(key);
}

QVariantList AudioDocument::fieldValues(const QString& key) const {
  return sonmill::fieldValuesOf(key, drafts_, loadedFields_, originalMetadata_, metadataDetails(),
                                compatibilityStaged());
}

bool AudioDocument::setField(const QString& key, const QString& value) {
  if (busy() || !fieldWritable(key)) return false;
  if (const auto rejection = sonmill::checkFieldValue(key, value, originalMetadata_, drafts_)) {
    setStatus(rejection->status, rejection->error);
    return false;
  }
  clearEditRejection();
  if (sonmill::applyFieldValue(drafts_, key, value)) emit fieldsChanged();
  return true;
}

bool AudioDocument::setFieldValues(const QString& key, const QVariantList& values) {
  if (busy() || !fieldWritable(key) || !originalMetadata_.value("multiWritableFields").toStringList().contains(key))
    return false;
  if (const auto rejection = sonmill::checkFieldValues(values, originalMetadata_)) {
    setStatus(rejection->status, rejection->error);
    return false;
  }
  clearEditRejection();
  sonmill::applyFieldValues(drafts_, key, values, originalMetadata_);
  emit fieldsChanged();
  return true;
}

bool AudioDocument::stageRecords(const QString& key, const QVariantList& records, const QVariantMap& verdict,
                                 const QString& refusedStatus, const QString& stagedStatus) {
  if (!verdict.value("ok").toBool()) {
    setStatus(refusedStatus, verdict.value("error").toString());
    return false;
  }
  if (records == drafts_.value(key).toList()) return true;
  clearEditRejection();
  drafts_.insert(key, records);
  emit fieldsChanged();
  setStatus(stagedStatus, {});
  return true;
}

void AudioDocument::revert() {
  if (!loaded() || busy()) return;
  discardEdits();
}

void AudioDocument::cleanSpacing() {
  if (!editAllowed()) return;
  for (const QString& key : sonmill::editableFieldKeys()) {
    if (!fieldWritable(key) || fieldValues(key).size() > 1) continue;
    setField(key, sonmill::cleanedSpacing(key, drafts_.value(key).toString()));
  }
  setStatus(QStringLiteral(
                "Spacing cleaned in writable single-value fields. Multiple values preserved. Review before saving."),
            {});
}

// ---- custom fields and the provider ----------------------------------------

QVariantList AudioDocument::customFields() const {
  if (compatibilityStaged()) return metadataDetails().value("custom").toList();
  return sonmill::customFieldRows(originalMetadata_.value("custom").toList(),
                                  drafts_.value(sonmill::kCustomKey).toMap());
}

bool AudioDocument::setCustomValues(const QString& name, const QVariantList& values) {
  if (!editAllowed() || !originalMetadata_.value("customWritable").toBool()) return false;
  const sonmill::CustomEdit edit =
      sonmill::editCustomValues(originalMetadata_, drafts_.value(sonmill::kCustomKey).toMap(), name, values);
  switch (edit.outcome) {
    case sonmill::CustomEdit::Rejected:
      setStatus(sonmill::kCustomFieldRejected,
                QStringLiteral("Use an unreserved name and values supported by this format. The accepted draft was "
                               "preserved."));
      return false;
    case sonmill::CustomEdit::ReadOnly:
      setStatus(QStringLiteral("Custom field is read only."), {});
      return false;
    case sonmill::CustomEdit::TooMany:
      setStatus(QStringLiteral("At most 128 custom edits are supported."), {});
      return false;
    case sonmill::CustomEdit::Accepted:
      break;
  }
  clearEditRejection();
  drafts_.insert(sonmill::kCustomKey, edit.customDrafts);
  emit fieldsChanged();
  return true;
}

QString AudioDocument::karaokeProvider() const {
  const QVariantList values = sonmill::karaokeProviderValues(fields(), metadataDetails());
  return values.size() == 1 ? sonmill::normalizeKaraokeProvider(values.first().toString()) : QString();
}

bool AudioDocument::karaokeProviderWritable() const {
  const QVariantMap details = metadataDetails();
  if (!loaded() || conversionLocksMetadata() || chapterRepairStaged() || !details.value("customWritable").toBool())
    return false;
  const QVariantList values = sonmill::karaokeProviderValues(fields(), details);
  if (providerNeedsReview(values)) return false;
  const QString style = details.value("customNameStyle").toString();
  for (const QVariant& row : customFields()) {
    const QVariantMap record = row.toMap();
    if (sonmill::isKaraokeProviderField(record.value("key").toString(), style) && record.value("readOnly").toBool())
      return false;
  }
  return true;
}

QString AudioDocument::karaokeProviderWarning() const {
  if (!loaded()) return {};
  if (providerNeedsReview(sonmill::karaokeProviderValues(fields(), metadataDetails())))
    return QStringLiteral("Existing provider values need review in More → Custom Fields. They are preserved.");
  if (karaokeProviderWritable()) return {};
  return QStringLiteral("Provider editing is unavailable for this tag. Existing data is preserved.");
}

QString AudioDocument::karaokeProviderSuggestion() const {
  return loaded() ? sonmill::suggestKaraokeProvider(QFileInfo(filePath_).completeBaseName()) : QString();
}

QVariantList AudioDocument::karaokeProviders() const { return sonmill::loadKaraokeProviders(); }

bool AudioDocument::setKaraokeProvider(const QString& code) {
  if (busy() || !karaokeProviderWritable()) return false;
  const QString normal = sonmill::normalizeKaraokeProvider(code);
  if (!code.trimmed().isEmpty() && normal.isEmpty()) {
    setStatus(QStringLiteral("Provider rejected."),
              QStringLiteral("Use 1\u20133 letters or digits. The accepted draft was preserved."));
    return false;
  }
  return setCustomValues(sonmill::kKaraokeProviderField, normal.isEmpty() ? QVariantList() : QVariantList{normal});
}

QVariantMap AudioDocument::filenameAnswer() const {
  if (!loaded()) return {};
  return sonmill::previewFilename(sonmill::withKaraokeProvider(fields(), metadataDetails()), filenameFormat_,
                                  QFileInfo(filePath_).suffix().toLower());
}

QString AudioDocument::filenamePreview() const { return filenameAnswer().value("filename").toString(); }

QString AudioDocument::filenameError() const { return filenameAnswer().value("error").toString(); }

void AudioDocument::useFilename() {
  if (!editAllowed()) return;
  const auto parts = sonmill::artistTitleFromBaseName(QFileInfo(filePath_).completeBaseName());
  if (!parts) {
    setStatus(QStringLiteral("Use a filename like Artist - Title to fill both fields."), {});
    return;
  }
  setField(QStringLiteral("artist"), parts->artist);
  setField(QStringLiteral("title"), parts->title);
  setStatus(QStringLiteral("Artist and title filled from the filename. Review before saving."), {});
}
