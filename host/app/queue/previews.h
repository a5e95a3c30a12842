#pragma once
// What the next play starts and what the selected singer sings next, chosen
// from the published queue rows.
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::queue {

inline constexpr int kPreviewCandidateLimit = 10;

// The first ten non-empty media paths of the queue, in order.
QStringList previewCandidates(const QVariantList& queueRows);

// The replacement entry's row when one is set (empty when it is gone), else
// the next singer's first row; `loadedRecord`, when not empty and no
// replacement is set, wins over both.
QVariantMap queuedPreviewRecord(const QVariantList& queueRows, int replacementQueueEntryId, int nextSingerId,
                                const QVariantMap& loadedRecord);

// The first of the selected singer's rows that plays or is queued.
QVariantMap selectedSingerPreview(const QVariantList& selectedSingerRows);

}  // namespace kolo::queue
